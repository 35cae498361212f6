/*
 * Builds the world the terrain tests run in: a picture computed pixel by pixel, a prefab that
 * refers to it, and helpers that spawn the ground and loose bodies. The constructor writes both
 * files, so a test can call LoadGround at once, or WriteGround first to replace the prefab. The
 * header's constants, the picture and the prefab's numbers must agree, or the tests' world
 * coordinates miss the ground.
 */
#include "TerrainSceneFixture.h"

#include <filesystem>

#include "platform/assets/Prefab.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/Scene.h"

namespace terrainscene {

// Returns void because ASSERT_TRUE needs that; a failed save ends this function but not its
// caller.
void WriteGroundPicture(const std::filesystem::path& file, glm::u8vec3 colour) {
    const int width = static_cast<int>(4 * PIXELS_PER_UNIT);
    const int height = static_cast<int>(3 * PIXELS_PER_UNIT);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // World point of the pixel's centre; the picture's bottom-left is (-2, 0).
            const float wx = -2.0f + (static_cast<float>(x) + 0.5f) / PIXELS_PER_UNIT;
            // Row 0 is the picture's top while world y grows upwards, hence the flip: row 0 gives
            // about 2.992 and row 191 about 0.008.
            const float wy = (static_cast<float>(height - row) - 0.5f) / PIXELS_PER_UNIT;
            const bool slab = wy < 1.0f;
            // Pixel centres never fall on these bounds, so the pillar is exactly columns 192 to
            // 223, 32 pixels wide.
            const bool pillar = wx > PILLAR_MIN.x && wx < PILLAR_MAX.x;
            if (!slab && !pillar) continue;
            std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(row) * width + x) * 4;
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = 255;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::SavePng(file, width, height, pixels));
}

TerrainScene::TerrainScene() {
    engine::RegisterTextureLoader();
    WriteGroundPicture(data.path() / "Image" / "Ground.png");
    WriteGround();
}

void TerrainScene::WriteGround(const std::string& fields, const std::string& components) const {
    // The 64 and 32 repeat PIXELS_PER_UNIT and CELLS_PER_UNIT and must change with them. The pivot
    // at the bottom middle of a picture four units wide puts its left edge at x = -2.
    data.WritePrefab("Ground", R"({"name": "Ground", "tag": "Ground", "components": [
        {"type": "DestructibleSprite", "picture": "Image/Ground", "pixelsPerUnit": 64,
         "cellsPerUnit": 32, "pivot": [0.5, 0])" +
                                   fields + "}" + components + "]}");
    engine::AssetDatabase::Get().Clear();
}

engine::DestructibleSprite* TerrainScene::LoadGround() {
    auto root = engine::Instantiate(scene(), "Prefab/Ground");
    // EXPECT rather than ASSERT, since this function returns a value; callers have to check for
    // null themselves.
    EXPECT_TRUE(root) << (root ? "" : root.error().message);
    return root ? root.value()->GetComponent<engine::DestructibleSprite>() : nullptr;
}

engine::GameObject& TerrainScene::Box(const std::string& name, glm::vec2 position, float size) {
    engine::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(glm::vec3(position, 0.0f));
    object.AddComponent<engine::RigidBody2D>();
    object.AddComponent<engine::BoxCollider2D>()->size = glm::vec2(size);
    return object;
}

engine::GameObject& TerrainScene::Ball(const std::string& name, glm::vec2 position, float radius) {
    engine::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(glm::vec3(position, 0.0f));
    object.AddComponent<engine::RigidBody2D>();
    object.AddComponent<engine::CircleCollider2D>()->radius = radius;
    return object;
}

// The ground's terrain must exist already. Multiply the count by CELL_AREA to get square units.
int TerrainScene::SolidCells(const engine::DestructibleSprite& ground) const {
    const engine::terrain::TerrainMask& mask = ground.terrain()->Mask();
    return mask.SolidCount(mask.Bounds());
}

}  // namespace terrainscene
