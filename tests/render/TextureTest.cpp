/*
 * Checks textures as blocks of RGBA bytes in memory and as assets loaded from files. The first
 * tests write regions with UpdatePixels and watch the dirty rectangle, which gathers changes until
 * it is cleared. The asset tests write pictures and descriptions into a temporary data folder,
 * load them, and follow when the pixels are decoded, given up after drawing and read from the file
 * again. Reading pixels can itself trigger decoding, so in those tests the order of the checks
 * matters.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace rendertest {
namespace {

using engine::IntRect;
using engine::Texture;

// Returns four bytes a pixel in the order red, green, blue, alpha, tightly packed as UpdatePixels
// takes them when no pitch is given.
std::vector<std::uint8_t> Fill(int pixels, glm::u8vec4 color) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < pixels; ++i) {
        for (int channel = 0; channel < 4; ++channel) out.push_back(color[channel]);
    }
    return out;
}

// Copies the pixel out, so the result does not depend on the texture's buffer. On a texture loaded
// from a file the call may first have to decode the picture.
glm::u8vec4 At(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(Texture, UpdatingARegionChangesOnlyItAndGrowsTheDirtyRectangle) {
    auto texture = Texture::Create(8, 6, {});
    EXPECT_EQ(At(*texture, 7, 5), glm::u8vec4(0)) << "a short buffer is filled with clear pixels";
    // The region covers columns 1 to 3 and rows 2 to 3, six pixels. The checks below read two of
    // its corners, then one pixel just past its right edge and one just below it.
    ASSERT_TRUE(texture->UpdatePixels({1, 2, 3, 2}, Fill(6, {9, 8, 7, 255})));
    EXPECT_EQ(texture->dirtyRect(), (IntRect{1, 2, 3, 2}));
    EXPECT_EQ(At(*texture, 1, 2), glm::u8vec4(9, 8, 7, 255));
    EXPECT_EQ(At(*texture, 3, 3), glm::u8vec4(9, 8, 7, 255));
    EXPECT_EQ(At(*texture, 4, 3), glm::u8vec4(0));
    EXPECT_EQ(At(*texture, 1, 4), glm::u8vec4(0));
    ASSERT_TRUE(texture->UpdatePixels({6, 0, 1, 1}, Fill(1, {1, 1, 1, 1})));
    // The smallest rectangle around both changes: columns 1 to 6 and rows 0 to 3, although most of
    // the pixels between them did not change.
    EXPECT_EQ(texture->dirtyRect(), (IntRect{1, 0, 6, 4}));
    texture->ClearDirty();
    EXPECT_TRUE(texture->dirtyRect().Empty());
}

TEST(Texture, RowsCanComeFromALargerPicture) {
    // The terrain keeps its whole picture and hands over the rows of the cut region.
    const int pictureWidth = 5;
    std::vector<std::uint8_t> picture = Fill(pictureWidth * 3, {0, 0, 0, 0});
    for (int y = 0; y < 3; ++y) {
        // Red holds 10 × row + column, so each value tells where in the picture it came from.
        for (int x = 0; x < pictureWidth; ++x)
            picture[static_cast<size_t>(y * pictureWidth + x) * 4] =
                static_cast<std::uint8_t>(10 * y + x);
    }
    auto texture = Texture::Create(5, 3, {});
    // Row 1, column 2 starts at byte (5 + 2) × 4 = 28, leaving 32 of the 60 bytes. Two rows at a
    // pitch of 20 need 20 + 8 = 28, so the last row must not be required to fill a whole pitch.
    const size_t offset = static_cast<size_t>(1 * pictureWidth + 2) * 4;
    ASSERT_TRUE(
        texture->UpdatePixels({2, 1, 2, 2}, std::span(picture).subspan(offset), pictureWidth * 4));
    EXPECT_EQ(At(*texture, 2, 1).r, 12);
    EXPECT_EQ(At(*texture, 3, 2).r, 23);
    // The picture holds 24 here, but the column lies outside the region and must stay clear.
    EXPECT_EQ(At(*texture, 4, 2).r, 0);
}

TEST(Texture, BadUpdatesAreRefusedWithAReason) {
    auto texture = Texture::Create(4, 4, {});
    struct Case {
        IntRect rect;
        size_t bytes;
        int pitch;
        const char* expected;
    };
    // Each case breaks one rule. The first reaches column 4 of a picture whose last is 3; a 2×2
    // region needs 16 bytes, so 15 is one short; and 64 bytes are plenty, but a pitch of 4 is less
    // than the 8 bytes of a row.
    const Case cases[] = {
        {{3, 3, 2, 1}, 8, 0, "outside the 4x4 picture"},
        {{-1, 0, 1, 1}, 4, 0, "outside"},
        {{0, 0, 2, 2}, 15, 0, "too small"},
        {{0, 0, 2, 2}, 64, 4, "too small"},  // a pitch shorter than a row
    };
    for (const Case& c : cases) {
        const engine::Status status =
            texture->UpdatePixels(c.rect, std::vector<std::uint8_t>(c.bytes), c.pitch);
        ASSERT_FALSE(status);
        EXPECT_NE(status.error().message.find(c.expected), std::string::npos)
            << status.error().message;
    }
    // A refused update leaves nothing marked for upload.
    EXPECT_TRUE(texture->dirtyRect().Empty());
    auto target = Texture::CreateRenderTarget(4, 4);
    // A render target keeps no pixels in memory, so there is nothing for an update to write into.
    EXPECT_FALSE(target->UpdatePixels({0, 0, 1, 1}, Fill(1, {})));
    EXPECT_TRUE(target->pixels().empty());
}

TEST(TextureAssets, PicturesAndRenderTargetsLoadByPathWithoutADisplay) {
    TempDataFolder data;
    data.WritePicture("UI/Coin", 6, 4, {250, 204, 21, 255});
    data.WriteFile("Image/Minimap.json", R"({"width": 128, "height": 64})");
    data.WriteFile("Image/Broken.json", R"({"width": 0, "height": 64})");
    auto& assets = engine::AssetDatabase::Get();
    // Paths are given without an extension. A picture file loads as an ordinary texture, and a
    // JSON description as a render target of the size it states.
    auto coin = assets.Load<Texture>("Image/UI/Coin");
    ASSERT_TRUE(coin) << coin.error().message;
    EXPECT_EQ((*coin)->size(), glm::vec2(6, 4));
    EXPECT_EQ(At(**coin, 5, 3), glm::u8vec4(250, 204, 21, 255));
    auto minimap = assets.Load<Texture>("Image/Minimap");
    ASSERT_TRUE(minimap) << minimap.error().message;
    EXPECT_TRUE((*minimap)->isRenderTarget());
    EXPECT_EQ((*minimap)->size(), glm::vec2(128, 64));
    EXPECT_EQ(assets.Load<Texture>("Image/Minimap").value(), minimap.value())
        << "one texture for every user";
    auto broken = assets.Load<Texture>("Image/Broken");
    ASSERT_FALSE(broken);
    // The message names both the file and the field at fault, so whoever edits the description can
    // find the bad value.
    EXPECT_NE(broken.error().message.find("Image/Broken.json: /width"), std::string::npos)
        << broken.error().message;
    auto missing = assets.Load<Texture>("Image/Nope");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Image/Nope.png: no such picture file");
}

TEST(TextureAssets, APictureDecodedOnFirstUseKnowsItsSizeAndDamageThenReadsClear) {
    TempDataFolder data;
    data.WritePicture("Good", 6, 4, {250, 204, 21, 255});
    data.WritePicture("Damaged", 6, 4, {250, 204, 21, 255});
    const std::filesystem::path damagedFile = data.path() / "Image" / "Damaged.png";
    // A whole header and a cut-off body: the size is known, the pixels are not.
    std::filesystem::resize_file(damagedFile, 40);
    data.WriteFile("Image/NotAPicture.png", "plain text, not a picture");
    using engine::PictureDecode;

    EXPECT_FALSE(Texture::LoadFile(damagedFile, PictureDecode::OnLoad))
        << "decoded on load, damage is an error";
    auto damaged = Texture::LoadFile(damagedFile, PictureDecode::OnFirstUse);
    ASSERT_TRUE(damaged) << damaged.error().message;
    EXPECT_EQ((*damaged)->size(), glm::vec2(6, 4));
    // The capture has to exist before the first pixel is read, because that read decodes the file
    // and logs the damage.
    engine::log::Capture capture;
    EXPECT_EQ(At(**damaged, 5, 3), glm::u8vec4(0));
    EXPECT_TRUE(capture.Contains("Damaged.png")) << "the damage is reported when it is found";

    auto good = Texture::LoadFile(data.path() / "Image" / "Good.png", PictureDecode::OnFirstUse);
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)->pixels().size(), 6u * 4u * Texture::BYTES_PER_PIXEL);
    EXPECT_EQ(At(**good, 0, 0), glm::u8vec4(250, 204, 21, 255));

    EXPECT_FALSE(
        Texture::LoadFile(data.path() / "Image" / "NotAPicture.png", PictureDecode::OnFirstUse))
        << "no header, no texture";
}

// Once drawn, a picture file's pixels live in the renderer: the texture lets
// go of its copy and reads the file again when asked. Pixels that were
// changed, or made in memory, have no file to come back from and stay.
TEST(TextureAssets, APictureFileGivesUpItsPixelsOnceUploadedAndReadsThemAgain) {
    TempDataFolder data;
    data.WritePicture("Coin", 6, 4, {250, 204, 21, 255});
    const std::filesystem::path file = data.path() / "Image" / "Coin.png";
    SoftwareCanvas canvas(16, 16);
    // Drawing uploads the texture, and that is the moment at which a picture from a file may give
    // up its copy.
    const auto draw = [&canvas](const Texture& texture) {
        canvas.renderer().BeginTarget(nullptr);
        canvas.renderer().DrawQuad({{0, 0}, {16, 16}, &texture});
        canvas.renderer().Flush();
    };
    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        bool changed;
        bool released;
    };
    using engine::PictureDecode;
    // Only an unchanged picture from a file can be restored, so just the first two cases expect
    // release. Each loads its own texture, so no case sees what another did.
    const Case cases[] = {
        {"decoded on load", Texture::LoadFile(file, PictureDecode::OnLoad).value(), false, true},
        {"decoded on first use", Texture::LoadFile(file, PictureDecode::OnFirstUse).value(), false,
         true},
        {"changed after loading", Texture::LoadFile(file).value(), true, false},
        {"made in memory", Texture::Create(6, 4, Fill(24, {250, 204, 21, 255})), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.changed) {
            // Changed before the first draw, so the upload must not release pixels that the file
            // no longer matches.
            ASSERT_TRUE(c.texture->UpdatePixels({0, 0, 1, 1}, Fill(1, {1, 2, 3, 4})));
        }
        draw(*c.texture);
        EXPECT_TRUE(Near(canvas.Pixel(15, 15), {250, 204, 21, 255})) << "drawn as it is";
        // Must come before the calls to At, which bring released pixels back into memory.
        EXPECT_EQ(c.texture->pixelsResident(), !c.released);
        // For a released texture this reads the file again; the others answer from the copy they
        // kept. Either way the caller sees the same colours.
        EXPECT_EQ(At(*c.texture, 5, 3), glm::u8vec4(250, 204, 21, 255));
        EXPECT_EQ(At(*c.texture, 0, 0),
                  c.changed ? glm::u8vec4(1, 2, 3, 4) : glm::u8vec4(250, 204, 21, 255));
        EXPECT_EQ(c.texture->pixels().size(), 6u * 4u * Texture::BYTES_PER_PIXEL);
    }
}

}  // namespace
}  // namespace rendertest
