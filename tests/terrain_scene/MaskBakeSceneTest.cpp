// A ground whose mask was baked beside its picture: it is the ground its
// picture makes, the picture is read only once the ground is drawn, a bake
// for other settings is passed over with a warning, and every shipped bake
// holds the mask of its picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TerrainSceneFixture.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/MaskBake.h"
#include "platform/terrain/components/TerrainPicture.h"

namespace terrainscene {
namespace {

namespace fs = std::filesystem;
using engine::DestructibleSprite;
using engine::terrain::MaskBakeKey;
using engine::terrain::TerrainMask;

// The fixture's picture: 256x192 pixels, 2 a cell, the default threshold.
constexpr MaskBakeKey GROUND_KEY{256, 192, 2, 128};

// The bake text of a mask, written here apart from the game's reader.
std::string BakeOf(const TerrainMask& mask, const MaskBakeKey& key) {
    std::string text = "glimrath-terrain-mask 1\npicture " + std::to_string(key.pictureWidth) +
                       " " + std::to_string(key.pictureHeight) + " scale " +
                       std::to_string(key.scale) + " threshold " + std::to_string(key.threshold) +
                       "\ncells " + std::to_string(mask.Width()) + " " +
                       std::to_string(mask.Height()) + "\n";
    for (int y = mask.Height() - 1; y >= 0; --y) {
        bool solid = false;
        int run = 0;
        for (int x = 0; x < mask.Width(); ++x) {
            if (mask.IsSolid(x, y) != solid) {
                text += std::to_string(run) + " ";
                solid = !solid;
                run = 0;
            }
            ++run;
        }
        text += std::to_string(run) + "\n";
    }
    return text;
}

std::vector<std::uint8_t> Cells(const TerrainMask& mask) {
    std::vector<std::uint8_t> cells;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) cells.push_back(mask.IsSolid(x, y) ? 1 : 0);
    }
    return cells;
}

std::vector<std::uint8_t> Drawn(const DestructibleSprite& ground) {
    const auto pixels = ground.surfaceTexture()->pixels();
    return {pixels.begin(), pixels.end()};
}

class MaskBakeSceneTest : public TerrainSceneTest {
protected:
    // Pictures decoded when first read, as the game loads them.
    MaskBakeSceneTest() { engine::RegisterTextureLoader(engine::PictureDecode::OnFirstUse); }

    void WriteBake(const std::string& text) const {
        std::ofstream(data.path() / "Image" / "Ground.mask") << text;
        engine::AssetDatabase::Get().Clear();
    }
    // The ground built from its picture alone, gone again: its mask.
    std::vector<std::uint8_t> PictureMask() {
        DestructibleSprite* ground = LoadGround();
        if (ground == nullptr || ground->terrain() == nullptr) return {};
        std::vector<std::uint8_t> cells = Cells(ground->terrain()->Mask());
        scene().Destroy(ground->gameObject());
        Frames(1);
        return cells;
    }
};

TEST_F(MaskBakeSceneTest, ABakedGroundIsItsPicturesGroundAndReadsThePictureWhenFirstDrawn) {
    // Drawn from the start, the ground built from its picture uploads each cut.
    DestructibleSprite* built = LoadGround();
    ASSERT_NE(built, nullptr);
    const std::string bake = BakeOf(built->terrain()->Mask(), GROUND_KEY);
    ASSERT_NE(built->surfaceTexture(), nullptr);
    built->Stamp({-1.0f, 1.0f}, 0.5f);
    Frames(1);
    const std::vector<std::uint8_t> cutCells = Cells(built->terrain()->Mask());
    const std::vector<std::uint8_t> cutPixels = Drawn(*built);
    scene().Destroy(built->gameObject());
    Frames(1);

    WriteBake(bake);
    DestructibleSprite* baked = LoadGround();
    ASSERT_NE(baked, nullptr);
    ASSERT_NE(baked->terrain(), nullptr);
    EXPECT_EQ(baked->terrain()->Mask().Origin(), glm::vec2(-2.0f, 0.0f));
    // The picture on disk turns blue now: what is drawn shows when it was read.
    WriteGroundPicture(data.path() / "Image" / "Ground.png", {0x20, 0x40, 0xC0});
    baked->Stamp({-1.0f, 1.0f}, 0.5f);
    Frames(1);
    EXPECT_EQ(Cells(baked->terrain()->Mask()), cutCells);
    const std::vector<std::uint8_t> pixels = Drawn(*baked);
    ASSERT_EQ(pixels.size(), cutPixels.size());
    int blue = 0;
    int different = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const bool wasGround = cutPixels[i] == 0x8B && cutPixels[i + 1] == 0x5A &&
                               cutPixels[i + 2] == 0x3C && cutPixels[i + 3] == 255;
        const bool isBlue = pixels[i] == 0x20 && pixels[i + 1] == 0x40 && pixels[i + 2] == 0xC0;
        blue += wasGround && isBlue ? 1 : 0;
        // The cut faces and the crater are drawn as one upload of all cuts so far.
        const bool same =
            std::equal(pixels.begin() + i, pixels.begin() + i + 4, cutPixels.begin() + i);
        different += (wasGround ? !isBlue || pixels[i + 3] != 255 : !same) ? 1 : 0;
    }
    EXPECT_GT(blue, 10000) << "the picture was read when the ground was first drawn";
    EXPECT_EQ(different, 0);
}

TEST_F(MaskBakeSceneTest, ABakeForOtherSettingsIsPassedOverWithAWarning) {
    const std::vector<std::uint8_t> cells = PictureMask();
    ASSERT_FALSE(cells.empty());
    // An empty mask baked at another threshold.
    MaskBakeKey other = GROUND_KEY;
    other.threshold = 200;
    WriteBake(
        BakeOf(TerrainMask(128, 96, CELLS_PER_UNIT, {}, engine::terrain::CellFill::Empty), other));
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->terrain(), nullptr);
    EXPECT_EQ(Cells(ground->terrain()->Mask()), cells);
    EXPECT_TRUE(log.Contains("Ground.mask: baked for 256x192 pixels at scale 2, threshold 200"));
    EXPECT_TRUE(log.Contains("tools/build-assets"));
}

// Every picture a shipped prefab cuts into has the bake the game would make
// of it for that prefab's settings. A picture or prefab changed without
// baking again fails here.
TEST(ShippedMaskBakes, EveryGroundHasTheBakeOfItsPicture) {
    const fs::path assets = fs::path(GLIMRATH_SOURCE_DIR) / "assets";
    const DestructibleSprite defaults;
    struct Ground {
        std::string picture;
        int scale;
        int threshold;
    };
    std::vector<Ground> grounds;
    auto find = [&](auto& self, const nlohmann::json& node) -> void {
        if (node.is_object() && node.value("type", "") == "DestructibleSprite" &&
            node.contains("picture")) {
            grounds.push_back(
                {node["picture"].get<std::string>(),
                 engine::TerrainPictureScale(node.value("pixelsPerUnit", defaults.pixelsPerUnit),
                                             node.value("cellsPerUnit", defaults.cellsPerUnit)),
                 node.value("alphaThreshold", defaults.alphaThreshold)});
        }
        if (node.is_structured()) {
            for (const auto& child : node) self(self, child);
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Prefab")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        find(find, nlohmann::json::parse(in));
    }
    ASSERT_GT(grounds.size(), 20u) << "the stages' grounds were not found";
    for (const Ground& ground : grounds) {
        SCOPED_TRACE(ground.picture + ": run tools/build-assets to bake it again");
        auto picture = engine::Texture::LoadFile(assets / (ground.picture + ".png"));
        ASSERT_TRUE(picture) << picture.error().message;
        const MaskBakeKey key{(*picture)->width(), (*picture)->height(), ground.scale,
                              ground.threshold};
        auto baked = engine::terrain::LoadMaskBake(assets / (ground.picture + ".mask"), key,
                                                   CELLS_PER_UNIT, {});
        ASSERT_TRUE(baked) << baked.error().message;
        auto image = engine::PrepareTerrainPicture(**picture, ground.scale);
        ASSERT_TRUE(image) << image.error().message;
        auto built = TerrainMask::FromAlpha(
            *image, ground.scale, static_cast<std::uint8_t>(ground.threshold), CELLS_PER_UNIT, {});
        ASSERT_TRUE(built) << built.error().message;
        const std::vector<std::uint8_t> bakedCells = Cells(*baked);
        const std::vector<std::uint8_t> builtCells = Cells(*built);
        ASSERT_EQ(bakedCells.size(), builtCells.size());
        int wrong = 0;
        for (std::size_t i = 0; i < bakedCells.size(); ++i) wrong += bakedCells[i] != builtCells[i];
        EXPECT_EQ(wrong, 0) << "cells the bake has wrong";
    }
}

}  // namespace
}  // namespace terrainscene
