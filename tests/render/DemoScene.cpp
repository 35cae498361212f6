/*
 * Builds the demo scene in code: disc pictures are generated, saved to the data folder, loaded
 * back as textures and put on new objects with their renderers. The pictures must be written
 * before the objects that load them are set up. Sorting orders stack the world from the grass at 1
 * through player, trail, fist and fire to the minimap picture at 20. One shared texture joins the
 * minimap camera to the sprite that shows it. The UI panel is not part of the scene but a callback
 * registered with the renderer.
 */
#include "DemoScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"

namespace rendertest {

namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1: 0x3B82F6 has the bytes 59, 130 and 246 and
// gives about (0.23, 0.51, 0.96).
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

// Moves its object around a circle, as a thrown fist would swing.
class Circler final : public engine::Component {
public:
    glm::vec2 centre{0.0f};
    float radius = 1.5f;
    float degreesPerSecond = 360.0f;
    void Update() override {
        // The angle comes from the scene's time and is not summed up frame by frame, so the
        // position does not depend on the frame rate. At 360 degrees a second, time 0.25 is a
        // quarter turn and puts the object straight above the centre.
        const float angle =
            glm::radians(static_cast<float>(scene().time().time) * degreesPerSecond);
        transform().SetPosition(
            {centre + radius * glm::vec2(std::cos(angle), std::sin(angle)), 0.0f});
    }
};

std::shared_ptr<engine::Texture> Picture(const char* path) {
    auto loaded = engine::AssetDatabase::Get().Load<engine::Texture>(path);
    EXPECT_TRUE(loaded) << loaded.error().message;
    // A failed load marks the test as failed but yields null, so building the scene goes on.
    return loaded ? loaded.value() : nullptr;
}

engine::GameObject& Spawn(engine::Scene& scene, const char* name, glm::vec2 position) {
    auto& object = scene.CreateObject(name);
    object.transform().SetPosition({position, 0.0f});
    return object;
}

void AddHill(engine::Scene& scene) {
    auto& ground = Spawn(scene, "Ground", {0, -6});
    auto mesh = std::make_shared<engine::Mesh>();
    const int STEPS = 24;
    std::vector<glm::vec3> edge;
    mesh->vertices.emplace_back(-6, -4);
    mesh->colors.push_back(Hex(0x6E4630));
    for (int i = 0; i <= STEPS; ++i) {
        const float x = -6.0f + 12.0f * i / STEPS;
        // The top edge peaks at 1.7 for x = 0 and dips to -0.7 near x = 5.2 on both sides, so it
        // stays above the bottom corners at -4.
        const float y = 1.2f * std::cos(x * 0.6f) + 0.5f;
        mesh->vertices.emplace_back(x, y);
        mesh->colors.push_back(Hex(0x8B5A3C));
        // The mesh is placed by its object at y -6, but the grass object sits at the origin, so
        // its points carry that offset themselves. Moving the ground means changing this 6 too.
        edge.emplace_back(x, y - 6.0f, 0);
    }
    // A fan from the bottom left corner over the top edge, closed by the bottom right corner.
    mesh->vertices.emplace_back(6, -4);
    mesh->colors.push_back(Hex(0x6E4630));
    // Vertex 0 is the bottom left corner, 1 to 25 are the top edge and 26 is the bottom right
    // corner. The loop therefore runs one past STEPS, and its last triangle is 0, 25, 26.
    for (int i = 1; i <= STEPS + 1; ++i)
        mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
    ground.AddComponent<engine::MeshRenderer>()->mesh = mesh;
    auto* grass = Spawn(scene, "Grass", {0, 0}).AddComponent<engine::LineRenderer>();
    grass->points = edge;
    grass->startWidth = grass->endWidth = 0.3f;
    grass->startColor = grass->endColor = Hex(0x6FCF5E);
    grass->sortingOrder = 1;
}

}  // namespace

void WriteDisc(const TempDataFolder& data, const char* name, int size, glm::u8vec4 fill,
               glm::u8vec4 outline) {
    // Four bytes a pixel, row by row. Starting from zero leaves the pixels outside the disc
    // transparent.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    // The middle in pixel indices, also used as the radius. For size 128 it is 63.5, between the
    // two middle pixels, which keeps the disc symmetric; the border is then 7.68 pixels wide.
    const float centre = (size - 1) * 0.5f;
    const float border = size * 0.06f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x - centre, y - centre);
            if (r > centre) continue;
            const glm::u8vec4 c = r > centre - border ? outline : fill;
            for (int k = 0; k < 4; ++k) pixels[(static_cast<size_t>(y) * size + x) * 4 + k] = c[k];
        }
    }
    // A failure here returns from this function only; the caller carries on with the test marked
    // as failed.
    ASSERT_TRUE(
        engine::SavePng(data.path() / "Image" / (std::string(name) + ".png"), size, size, pixels));
}

engine::Renderer::Overlay BuildDemoScene(engine::Scene& scene, const TempDataFolder& data) {
    WriteDisc(data, "Player", 128, {0x3B, 0x82, 0xF6, 255}, {0x1E, 0x40, 0xAF, 255});
    WriteDisc(data, "Fist", 64, {0xFA, 0xCC, 0x15, 255}, {0xA1, 0x62, 0x07, 255});
    // The minimap gets a size and no picture, since the camera below draws its contents.
    data.WriteFile("Image/Minimap.json", R"({"width": 216, "height": 216})");

    auto* camera = Spawn(scene, "Main Camera", {0, 0}).AddComponent<engine::Camera>();
    camera->backgroundColor = Hex(0xBFE8FF);

    AddHill(scene);

    auto& player = Spawn(scene, "Player", {-1.5f, -2.5f});
    auto* body = player.AddComponent<engine::SpriteRenderer>();
    body->sprite.asset = Picture("Image/Player");
    body->size = {2.4f, 2.4f};
    body->sortingOrder = 5;

    auto& fist = Spawn(scene, "Fist", {0, 0});
    auto* circler = fist.AddComponent<Circler>();
    // The same point as the player's position; change both together, or the fist circles beside
    // the player.
    circler->centre = {-1.5f, -2.5f};
    circler->radius = 2.6f;
    auto* fistSprite = fist.AddComponent<engine::SpriteRenderer>();
    fistSprite->sprite.asset = Picture("Image/Fist");
    fistSprite->size = {1.1f, 1.1f};
    fistSprite->sortingOrder = 7;
    auto* trail = fist.AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.9f;
    trail->startColor = Hex(0x3B82F6, 0.9f);
    // The start colour with alpha 0, so the tail fades out without shifting in hue.
    trail->endColor = Hex(0x3B82F6, 0.0f);
    trail->sortingOrder = 6;

    auto* fire = Spawn(scene, "Fire", {2.6f, -4.5f}).AddComponent<engine::ParticleSystem>();
    fire->rate = 90;
    fire->lifetime = 0.9f;
    fire->startSpeed = 2.2f;
    fire->spread = 40;
    fire->radius = 0.3f;
    // Positive y is up, so the particles are pulled upwards like flames.
    fire->gravity = {0, 1.5f};
    fire->startSize = 0.7f;
    fire->endSize = 0.15f;
    fire->startColor = Hex(0xF97316);
    fire->endColor = Hex(0xFDE047, 0.0f);
    fire->sortingOrder = 8;

    auto* title = Spawn(scene, "Title", {0, 5.5f}).AddComponent<engine::TextRenderer>();
    title->text = "Glimrath";
    title->fontSize = 1.4f;
    title->color = Hex(0x1F2937);

    // The minimap sees the player from further out; the sprite showing it sits
    // on a layer the minimap camera skips, so it never draws itself.
    const int MINIMAP_LAYER = 8;
    auto& minimapCamera = Spawn(scene, "Minimap Camera", {0, -3});
    auto* minimap = minimapCamera.AddComponent<engine::Camera>();
    minimap->targetTexture.asset = Picture("Image/Minimap");
    // The texture is square, so the view covers x from -6 to 6 and y from -9 to 3. The player is
    // inside it and the title at 5.5 is not.
    minimap->orthographicSize = 6;
    minimap->backgroundColor = Hex(0xFFE3B3);
    auto& screen = Spawn(scene, "Minimap", {3.6f, 1.6f});
    auto* shown = screen.AddComponent<engine::SpriteRenderer>();
    // Both hold the same texture object, so the sprite shows what the camera draws.
    shown->sprite.asset = minimap->targetTexture.asset;
    shown->size = {2.6f, 2.6f};
    shown->sortingOrder = 20;
    screen.SetLayer(MINIMAP_LAYER);
    // Clears bit 8 and keeps the other bits, so objects on other layers need no change here to
    // appear in the minimap.
    minimap->cullingMask = ~(1 << MINIMAP_LAYER);

    // The callback captures nothing, so it does not rely on the scene or on locals of this
    // function. Its calls go from back to front: veil, panel, button, then the texts.
    return engine::Renderer::AddOverlay(0, [](engine::Renderer& r) {
        // A veil band, a white panel and a primary pill button, in reference pixels.
        r.DrawQuad({{0, 1600}, {1080, 1920}, nullptr, {0, 0}, {1, 1}, Hex(0x0F172A, 0.6f)});
        r.DrawQuad({{140, 1640}, {940, 1880}, nullptr, {0, 0}, {1, 1}, Hex(0xFFFFFF, 0.96f)});
        r.DrawQuad({{660, 1700}, {900, 1820}, nullptr, {0, 0}, {1, 1}, Hex(0x22C55E)});
        engine::TextStyle label;
        label.size = 64;
        label.color = Hex(0x1F2937);
        label.verticalAlign = engine::VerticalAlign::Middle;
        r.DrawText("Stage 1", {190, 1760}, label);
        label.color = Hex(0xFFFFFF);
        label.size = 52;
        label.align = engine::HorizontalAlign::Center;
        // (780, 1760) is the middle of the button, which spans 660 to 900 and 1700 to 1820. The
        // style still has the middle vertical alignment set for the first label.
        r.DrawText("Play", {780, 1760}, label);
    });
}

}  // namespace rendertest
