// Pictures packed into atlas pages: a region reads as its own picture, is
// drawn from its page (pictures of one page batch into one call), and the
// shipped pages hold exactly the pictures their index names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Texture.h"

namespace rendertest {
namespace {

using engine::IntRect;
using engine::Texture;

// A 4×2 page: its left half red, its right half blue.
std::shared_ptr<Texture> TwoColourPage() {
    // Four bytes per pixel in the order red, green, blue, alpha, row by row: 4 × 2 × 4 = 32 bytes.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            if (x < 2) {
                pixels.insert(pixels.end(), {255, 0, 0, 255});
            } else {
                pixels.insert(pixels.end(), {0, 0, 255, 255});
            }
        }
    }
    return Texture::Create(4, 2, pixels);
}

// Gathers a pixel's four bytes into one value that can be compared whole. For a region, x and y
// count from the region's own corner, not from the page's.
glm::u8vec4 AtlasPixelAt(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(AtlasRegion, ReadsAsItsOwnPictureAndRefusesWhatItCannotBe) {
    auto page = TwoColourPage();
    // The rectangle is x, y, width, height, so this region covers columns 2 and 3, the blue half.
    auto blue = Texture::CreateRegion(page, {2, 0, 2, 2});
    ASSERT_TRUE(blue) << blue.error().message;
    EXPECT_EQ((*blue)->size(), glm::vec2(2, 2));
    EXPECT_EQ(AtlasPixelAt(**blue, 0, 0), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(AtlasPixelAt(**blue, 1, 1), glm::u8vec4(0, 0, 255, 255));
    // Compares addresses: the region refers to the page it was cut from and not to a copy, which
    // is what lets regions share a draw call.
    EXPECT_EQ(&(*blue)->page(), page.get());
    // PageUv maps the region's 0 to 1 onto the page: u = (2 + 0 × 2) / 4 = 0.5 at the left edge
    // and (2 + 1 × 2) / 4 = 1 at the right.
    EXPECT_EQ((*blue)->PageUv({0, 0}), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ((*blue)->PageUv({1, 1}), glm::vec2(1.0f, 1.0f));
    // Coordinates are clamped to 0 and 1 before mapping: -3 becomes 0 and 7 becomes 1. Unclamped,
    // u would be (2 - 6) / 4 = -1, and the region would show something other than its own picture.
    EXPECT_EQ((*blue)->PageUv({-3, 7}), glm::vec2(0.5f, 1.0f)) << "never past its own edges";
    // The four bytes fit the 1 × 1 rectangle exactly, so the refusal is not about their number.
    EXPECT_FALSE((*blue)->UpdatePixels({0, 0, 1, 1}, std::vector<std::uint8_t>(4)))
        << "its pixels are the page's";

    struct Case {
        const char* what;
        std::shared_ptr<const Texture> page;
        IntRect rect;
    };
    // One reason for refusal per row. The first rectangle would end at column 5 of a page 4 wide.
    // The rectangle on another region would fit inside it, so it is refused only because regions
    // do not nest: page() leads to a real page in one step.
    const Case refused[] = {
        {"past the page", page, {3, 0, 2, 2}},
        {"empty", page, {0, 0, 0, 2}},
        {"on a render target", Texture::CreateRenderTarget(4, 2), {0, 0, 2, 2}},
        {"on another region", blue.value(), {0, 0, 1, 1}},
        {"on no page", nullptr, {0, 0, 1, 1}},
    };
    for (const Case& c : refused) EXPECT_FALSE(Texture::CreateRegion(c.page, c.rect)) << c.what;
}

TEST(AtlasRegion, PicturesOfOnePageAreOneDrawCallSampledFromTheirPlaces) {
    auto page = TwoColourPage();
    auto red = Texture::CreateRegion(page, {0, 0, 2, 2}).value();
    auto blue = Texture::CreateRegion(page, {2, 0, 2, 2}).value();
    // Has the same pixels as the page but is a separate texture, so it cannot join the page's
    // batch.
    auto loose = TwoColourPage();
    engine::NullRenderBackend backend;
    engine::Renderer renderer(backend);
    renderer.BeginTarget(nullptr);
    renderer.DrawQuad({{0, 0}, {10, 10}, red.get()});
    renderer.DrawQuad({{20, 0}, {30, 10}, blue.get()});
    renderer.DrawQuad({{40, 0}, {50, 10}, loose.get()});
    // Red comes back after the loose picture and must not be moved up into the first batch: quads
    // are drawn in the order they were submitted, or overlapping pictures would change places.
    renderer.DrawQuad({{60, 0}, {70, 10}, red.get()});
    // Quads are collected until the texture changes or Flush is called, so the last batch reaches
    // the backend only here.
    renderer.Flush();
    const auto& draws = backend.draws();
    ASSERT_EQ(draws.size(), 3u) << "the two regions together, then the loose picture, then red";
    EXPECT_EQ(draws[0].texture, page.get());
    EXPECT_EQ(draws[1].texture, loose.get());
    EXPECT_EQ(draws[2].texture, page.get());
    // Two quads of four vertices each: 0 to 3 belong to red and 4 to 7 to blue.
    ASSERT_EQ(draws[0].vertices.size(), 8u);
    // Quads start at their top left corner: uv (0, 0) of each picture.
    EXPECT_EQ(draws[0].vertices[0].uv, glm::vec2(0.0f, 0.0f));
    // The third vertex of a quad is the corner opposite its first, so vertices 0 and 2 span red's
    // half of the page, u from 0 to 0.5, and vertices 4 and 6 span blue's, from 0.5 to 1.
    EXPECT_EQ(draws[0].vertices[2].uv, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(draws[0].vertices[4].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(draws[0].vertices[6].uv, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(draws[1].vertices[2].uv, glm::vec2(1.0f, 1.0f)) << "a loose picture keeps its uvs";
}

TEST(AtlasIndex, ListedPicturesLoadFromTheirPageAndABadIndexIsIgnored) {
    // The picture's own file and the page get different colours, so a single pixel tells which of
    // them a load came from.
    TempDataFolder data;
    data.WritePicture("UI/Coin", 6, 4, {250, 204, 21, 255});
    data.WritePicture("Atlas/Ui_0", 16, 8, {59, 130, 246, 255});
    // The rectangle has the 6 × 4 size of the picture's own file and ends at column 8 and row 6,
    // inside the 16 × 8 page.
    data.WriteFile("Image/Atlas/Atlas.json", R"({"pages": ["Image/Atlas/Ui_0"], "pictures": {
        "Image/UI/Coin": {"page": "Image/Atlas/Ui_0", "rect": [2, 2, 6, 4]}}})");
    auto& assets = engine::AssetDatabase::Get();
    auto coin = assets.Load<Texture>("Image/UI/Coin");
    ASSERT_TRUE(coin) << coin.error().message;
    EXPECT_EQ((*coin)->size(), glm::vec2(6, 4));
    EXPECT_EQ((*coin)->page().size(), glm::vec2(16, 8)) << "drawn from the page";
    // The last pixel of the 6 × 4 region, which lies at (2 + 5, 2 + 3) = (7, 5) on the page.
    EXPECT_EQ(AtlasPixelAt(**coin, 5, 3), glm::u8vec4(59, 130, 246, 255))
        << "its pixels are the page's";
    // Loading the page by its own name must give the same object the region refers to, so it is
    // held in memory once.
    EXPECT_EQ(&(*coin)->page(), assets.Load<Texture>("Image/Atlas/Ui_0").value().get())
        << "one page for all its pictures";

    struct Case {
        const char* what;
        const char* index;
        bool fromOwnFile;  // else the load fails, naming what is missing
    };
    // The first three indexes yield no usable entry, and the load falls back to the picture's own
    // file. The last one is well formed but names a missing page: there the load fails instead of
    // falling back, although the own file exists.
    const Case broken[] = {
        {"not JSON", "{", true},
        {"no pictures", R"({"pages": []})", true},
        {"a rect of three", R"({"pictures": {"Image/UI/Coin": {"page": "Image/Atlas/Ui_0",
            "rect": [2, 2, 6]}}})",
         true},
        {"a page that is not there",
         R"({"pictures": {"Image/UI/Coin": {"page": "Image/Atlas/Nope", "rect": [0, 0, 6, 4]}}})",
         false},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        data.WriteFile("Image/Atlas/Atlas.json", c.index);
        // Without this the load would return the picture cached from the round before and never
        // read the rewritten index.
        assets.Clear();
        engine::log::Capture capture;
        auto loaded = assets.Load<Texture>("Image/UI/Coin");
        if (!c.fromOwnFile) {
            ASSERT_FALSE(loaded);
            EXPECT_NE(loaded.error().message.find("Image/Atlas/Nope"), std::string::npos);
            // There is no picture to look at after a failed load, so the checks below are for the
            // fallback cases only.
            continue;
        }
        ASSERT_TRUE(loaded) << loaded.error().message;
        EXPECT_EQ(AtlasPixelAt(**loaded, 0, 0), glm::u8vec4(250, 204, 21, 255))
            << "from its own file";
        EXPECT_TRUE(capture.Contains("Atlas.json")) << "the broken index is reported";
    }
    // The database is shared by the whole process, so the temporary folder's pictures must not
    // stay in it for later tests.
    assets.Clear();
}

// tools/build-atlas packs the pictures; a picture redrawn without packing
// again would show its old look in the game, so every region must still
// match its own PNG pixel for pixel.
TEST(ShippedAtlas, EveryPackedPictureMatchesItsOwnFile) {
    const std::filesystem::path assets = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "Image" / "Atlas" / "Atlas.json");
    const auto index = nlohmann::json::parse(in);
    std::map<std::string, std::shared_ptr<Texture>> pages;
    // Each page is decoded once here and then shared by all regions cut from it.
    for (const std::string page : index.at("pages"))
        pages[page] = Texture::LoadFile(assets / (page + ".png")).value();
    // With an empty index the loop below would check nothing and the test would pass.
    ASSERT_FALSE(index.at("pictures").empty());
    for (const auto& [name, entry] : index.at("pictures").items()) {
        SCOPED_TRACE(name);
        auto own = Texture::LoadFile(assets / (name + ".png"));
        ASSERT_TRUE(own) << "a packed picture whose file is gone";
        const auto& r = entry.at("rect");
        const IntRect rect{r[0], r[1], r[2], r[3]};
        // The sizes must agree before the pixels are compared: std::equal takes its length from
        // the picture's own file and would read past the end of a smaller region.
        ASSERT_EQ((*own)->size(), glm::vec2(rect.width, rect.height));
        auto region = Texture::CreateRegion(pages.at(entry.at("page")), rect);
        ASSERT_TRUE(region) << region.error().message;
        EXPECT_TRUE(std::equal((*own)->pixels().begin(), (*own)->pixels().end(),
                               (*region)->pixels().begin()))
            << "packed before its picture last changed: run tools/build-atlas";
    }
}

// The same small scene of shipped pictures, upright, turned and shrunk as
// the game draws them, drawn by SDL's software renderer once from the atlas
// pages and once from the pictures' own files: it must look the same.
TEST(ShippedAtlas, AScenePackedLooksAsItDoesFromThePicturesOwnFiles) {
    const std::filesystem::path assets = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "Image" / "Atlas" / "Atlas.json");
    const auto index = nlohmann::json::parse(in);
    const char* names[] = {"Image/UI/Coin",     "Image/Punch/Punch_01", "Image/Face/Enemy_Angry",
                           "Image/Effect/Star", "Image/UI/StarFull",    "Image/Weapon/Bomb"};
    std::map<std::string, std::shared_ptr<Texture>> pages;
    // Draws the whole scene on a fresh canvas and returns its pixels row by row. Only the source
    // of the pictures depends on the flag; places, sizes and background are the same in both runs,
    // so the results can be compared index by index.
    const auto draw = [&](bool packed) {
        SoftwareCanvas canvas(270, 480);
        canvas.backend().ClearOutput({0.2f, 0.4f, 0.6f, 1.0f});
        canvas.renderer().BeginTarget(nullptr);
        // The renderer is given raw pointers and draws as late as Flush, so the pictures must live
        // beyond their loop round; those loaded from their own files have no other owner.
        std::vector<std::shared_ptr<Texture>> held;
        for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
            std::shared_ptr<Texture> picture;
            if (packed) {
                const auto& entry = index.at("pictures").at(names[i]);
                const std::string page = entry.at("page");
                // A page is loaded when a picture first needs it. The map lies outside the lambda
                // and keeps it for the other pictures.
                if (!pages[page]) pages[page] = Texture::LoadFile(assets / (page + ".png")).value();
                const auto& r = entry.at("rect");
                picture = Texture::CreateRegion(pages[page], {r[0], r[1], r[2], r[3]}).value();
            } else {
                picture = Texture::LoadFile(assets / (std::string(names[i]) + ".png")).value();
            }
            held.push_back(picture);
            // A quarter of its pixels upright, as a 540-wide window shows a
            // 2x picture, and then turned by a third of a right angle.
            const glm::vec2 size = picture->size() * 0.25f;
            // Lays the pictures out three to a row, 85 pixels apart: i = 4 is column 1 of row 1,
            // at (105, 105).
            const glm::vec2 at{20.0f + static_cast<float>(i % 3) * 85.0f,
                               20.0f + static_cast<float>(i / 3) * 85.0f};
            canvas.renderer().DrawQuad({at, at + size, picture.get()});
            // The turned copy goes into the lower part of the canvas: for i = 4 its centre is (105
            // + 40, 105 + 260) = (145, 365).
            const glm::vec2 centre = at + glm::vec2(40.0f, 260.0f);
            const float turn = 0.5f;
            // glm takes the values column by column: the first two columns turn by 0.5 radians,
            // about 29 degrees, and the third moves the result to the centre. The quad is given
            // from -size / 2 to size / 2, so it turns about its own middle.
            const glm::mat3 turned(std::cos(turn), std::sin(turn), 0.0f, -std::sin(turn),
                                   std::cos(turn), 0.0f, centre.x, centre.y, 1.0f);
            canvas.renderer().DrawQuad({-size * 0.5f, size * 0.5f, picture.get()}, turned);
        }
        canvas.renderer().Flush();
        std::vector<glm::u8vec4> pixels;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 270; ++x) pixels.push_back(canvas.Pixel(x, y));
        }
        return pixels;
    };
    const auto loose = draw(false);
    const auto packed = draw(true);
    int differing = 0;
    int worst = 0;
    for (size_t i = 0; i < loose.size(); ++i) {
        // Widened to signed integers before subtracting, because unsigned bytes would wrap: 3 - 5
        // would become 254 instead of a difference of 2.
        const glm::ivec4 d = glm::abs(glm::ivec4(loose[i]) - glm::ivec4(packed[i]));
        const int most = std::max({d.r, d.g, d.b, d.a});
        worst = std::max(worst, most);
        // A pixel counts once, by its most different channel, and only above 8 of 255. The canvas
        // has 270 × 480 = 129600 pixels, so the limit below of one in a thousand allows 129 of
        // them.
        if (most > 8) ++differing;
    }
    // Edge pixels may round differently; nothing may look different.
    EXPECT_LE(differing, static_cast<int>(loose.size() / 1000))
        << differing << " pixels differ by more than 8 (the most by " << worst << ")";
}

}  // namespace
}  // namespace rendertest
