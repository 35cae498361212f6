/*
 * Loads a ground prefab into a running scene and checks that the mask, the drawn texture and the
 * physics chains agree after each change. Stamps and drill moves take effect when a frame runs, so
 * the tests advance the scene before reading results. Falling boxes and balls show whether the
 * collider follows the cuts, and the later tests destroy parts in different orders or swap the
 * picture.
 */
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "TerrainSceneFixture.h"
#include "platform/assets/Prefab.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/TerrainCollider2D.h"

namespace terrainscene {
namespace {

using engine::DestructibleSprite;
using engine::GameObject;

// The drawn pixel at a world point.
glm::u8vec4 TexturePixel(const DestructibleSprite& ground, glm::vec2 world) {
    // World y points up but texture rows run down, hence the flip. With 256 pixels over 4 units
    // the scale is 64, so the point (0.5, 0.5) with origin (-2, 0) reads x = 160 and y = 191 - 32
    // = 159. The point must lie inside the texture, because the indices are not clamped here.
    const auto& texture = *ground.surfaceTexture();
    const auto& mask = ground.terrain()->Mask();
    const float pixelsPerUnit =
        static_cast<float>(texture.width()) / (mask.Width() * mask.CellSize());
    const glm::vec2 origin = mask.Origin();
    const int x = static_cast<int>((world.x - origin.x) * pixelsPerUnit);
    const int y = texture.height() - 1 - static_cast<int>((world.y - origin.y) * pixelsPerUnit);
    const std::uint8_t* p = texture.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(TerrainSceneTest, APrefabBuildsTheGroundItsBodyAndItsCollider) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->terrain(), nullptr);
    const auto& mask = ground->terrain()->Mask();
    EXPECT_EQ(mask.Width(), 128);
    EXPECT_EQ(mask.Height(), 96);
    EXPECT_EQ(mask.Origin(), glm::vec2(-2.0f, 0.0f));
    // The slab covers 4 x 1 units and the pillar 0.5 x 2, so 5 square units in total.
    EXPECT_NEAR(SolidCells(*ground) * CELL_AREA, 4.0f * 1.0f + 0.5f * 2.0f, 0.01f);
    EXPECT_TRUE(ground->IsSolid({0.0f, 0.5f}));
    EXPECT_FALSE(ground->IsSolid({0.0f, 1.5f}));
    EXPECT_TRUE(ground->IsSolid({1.25f, 2.9f}));

    // The body and the collider were added, and the chains report the collider.
    auto* body = ground->gameObject().GetComponent<engine::RigidBody2D>();
    auto* collider = ground->gameObject().GetComponent<engine::TerrainCollider2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(body->bodyType, engine::BodyType2D::Static);
    ASSERT_NE(body->box2dBody()->GetFixtureList(), nullptr);
    // Contacts and raycasts find their collider through the fixture, so every chain has to lead
    // back to the component.
    for (const b2Fixture* f = body->box2dBody()->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(engine::PhysicsWorld::ColliderOf(*f), collider);
    }
    EXPECT_EQ(ground->surfaceTexture()->width(), 256);
    EXPECT_EQ(ground->surfaceTexture()->height(), 192);
}

TEST_F(TerrainSceneTest, BadFieldsAreLoadErrorsNamingThem) {
    // The extra text is spliced into the sprite's own JSON entry, which is component 0 in the
    // error path checked below.
    WriteGround(R"(, "anchors": "Sideways")");
    auto root = engine::Instantiate(scene(), "Prefab/Ground");
    ASSERT_FALSE(root);
    EXPECT_NE(root.error().message.find("Prefab/Ground.json: /components/0/anchors"),
              std::string::npos)
        << root.error().message;
}

TEST_F(TerrainSceneTest, AStampClearsItsCircleAndWhatRestedThereFalls) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    GameObject& box = Box("Box", {-1.0f, 1.6f}, 0.4f);
    Seconds(2.0f);
    auto* body = box.GetComponent<engine::RigidBody2D>();
    // The box is 0.4 wide, so its centre rests 0.2 above the surface at y = 1.
    ASSERT_NEAR(body->position().y, 1.2f, 0.02f);
    // The box must be asleep before the cut. Otherwise the last check could pass without showing
    // that a cut wakes what rested on it.
    ASSERT_FALSE(body->box2dBody()->IsAwake()) << "the box should have gone to sleep on the ground";

    const int before = SolidCells(*ground);
    ground->Stamp({-1.0f, 1.0f}, 0.5f);
    EXPECT_EQ(SolidCells(*ground), before) << "stamps wait for the frame";
    Frames(1);
    // Half the disc lay in the ground.
    EXPECT_NEAR((before - SolidCells(*ground)) * CELL_AREA, glm::pi<float>() * 0.25f / 2.0f, 0.02f);
    // The circle's lowest point is 1 - 0.5 = 0.5, so 0.6 is cleared and 0.45 is not. The third
    // point is about 0.56 from the centre, just outside the rim.
    EXPECT_FALSE(ground->IsSolid({-1.0f, 0.6f}));
    EXPECT_TRUE(ground->IsSolid({-1.0f, 0.45f}));
    EXPECT_TRUE(ground->IsSolid({-0.45f, 0.9f}));

    // Only the cut's rectangle went up again; the crater is clear and its rim cut-face brown.
    const auto& texture = *ground->surfaceTexture();
    const engine::IntRect uploaded = texture.dirtyRect();
    EXPECT_FALSE(uploaded.Empty());
    // The crater spans roughly 64 x 32 pixels, far below the limit of 256 x 192 / 8 = 6144.
    EXPECT_LT(uploaded.width * uploaded.height, texture.width() * texture.height() / 8);
    EXPECT_EQ(TexturePixel(*ground, {-1.0f, 0.8f}).a, 0);
    // This point is 0.03 below the crater floor, about two pixels into the rim. The next one is
    // deep enough to keep the picture's colour.
    EXPECT_EQ(TexturePixel(*ground, {-1.0f, 0.47f}), glm::u8vec4(0x4A, 0x2F, 0x20, 255));
    EXPECT_EQ(TexturePixel(*ground, {-1.0f, 0.3f}), glm::u8vec4(0x8B, 0x5A, 0x3C, 255));

    Seconds(1.0f);
    // The flat box bridges the round floor: its corners touch at 1 - sqrt(0.5² - 0.2²), about
    // 0.54, which puts the centre near 0.74. The tolerance allows for that.
    EXPECT_NEAR(body->position().y, 0.5f + 0.2f, 0.1f) << "the box should lie in the crater";
}

TEST_F(TerrainSceneTest, ADrillCutsATrenchAlongItsPath) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ground->BeginDrill(0.2f);
    // Moved a little every frame, as a finger drags it.
    for (int i = 0; i <= 30; ++i) {
        ground->DrillTo({-1.5f + 0.05f * i, 0.5f});
        Frames(1);
    }
    ground->EndDrill();
    // Had the drill still been down, the stroke from x = 0 to x = 1 would have cleared (0.5, 0.5),
    // which is checked below.
    ground->DrillTo({1.0f, 0.5f});  // an ended drill cuts nothing
    Frames(1);
    for (float x = -1.5f; x <= 0.0f; x += 0.1f) EXPECT_FALSE(ground->IsSolid({x, 0.5f})) << x;
    EXPECT_TRUE(ground->IsSolid({0.5f, 0.5f}));
    // These two points lie 0.3 from the path, beyond the drill's radius of 0.2.
    EXPECT_TRUE(ground->IsSolid({-0.75f, 0.2f}));
    EXPECT_TRUE(ground->IsSolid({-0.75f, 0.8f}));
}

// Records what the contacts of its object hit.
class ContactProbe final : public engine::Component {
public:
    // Both lists grow together, so the same index describes the same contact.
    std::vector<std::string> tags;
    std::vector<const engine::Collider2D*> colliders;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        tags.push_back(collision.gameObject->tag());
        colliders.push_back(collision.collider);
    }
};

TEST_F(TerrainSceneTest, ContactsAndQueriesReportTheGroundByItsTag) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    const auto* collider = ground->gameObject().GetComponent<engine::TerrainCollider2D>();
    // Probes sit on both objects because each side of a contact should be told about the other.
    auto* groundProbe = ground->gameObject().AddComponent<ContactProbe>();
    auto* ballProbe = Ball("Ball", {-1.0f, 2.0f}, 0.25f).AddComponent<ContactProbe>();
    ballProbe->gameObject().SetTag("Ball");
    Seconds(1.0f);
    // Comparing the whole list also fails if the contact is reported more than once.
    ASSERT_EQ(ballProbe->tags, std::vector<std::string>{"Ground"});
    EXPECT_EQ(ballProbe->colliders[0], collider);
    EXPECT_EQ(groundProbe->tags, std::vector<std::string>{"Ball"});

    const engine::RaycastHit2D hit = physics.Raycast({0.0f, 2.5f}, {0.0f, -1.0f});
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().tag(), "Ground");
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);

    // Chains rebuilt by a cut report the collider too.
    ground->Stamp({0.0f, 1.0f}, 0.4f);
    // The stamp is still pending here. It is applied during the frames below, while the ball is
    // falling, and the ball then settles at the crater floor of 0.6 plus its radius.
    auto* second = Ball("Second", {0.0f, 2.0f}, 0.2f).AddComponent<ContactProbe>();
    Seconds(1.0f);
    ASSERT_EQ(second->tags, std::vector<std::string>{"Ground"});
    EXPECT_EQ(second->colliders[0], collider);
    EXPECT_NEAR(second->gameObject().transform().position().y, 0.6f + 0.2f, 0.05f);
}

TEST_F(TerrainSceneTest, ADisabledColliderLetsEverythingThrough) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ground->gameObject().GetComponent<engine::TerrainCollider2D>()->SetEnabled(false);
    GameObject& ball = Ball("Ball", {-1.0f, 2.0f}, 0.25f);
    // No frame has run since the collider was disabled, so the change must already hold for
    // queries.
    EXPECT_EQ(physics.Raycast({0.0f, 2.5f}, {0.0f, -1.0f}).collider, nullptr);
    Seconds(1.0f);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

// Whatever order the prefab lists the parts in, and whoever goes first,
// the ground's fixtures are destroyed once and nothing is left pointing at
// them (AddressSanitizer watches).
class TeardownOrder : public TerrainScene, public ::testing::TestWithParam<const char*> {};

TEST_P(TeardownOrder, RemovingThePartsOfTheGroundLeavesNothingBehind) {
    // The parameter adds further component entries to the prefab, so the body and collider are
    // either listed there or left for the sprite to add.
    WriteGround("", GetParam());
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->terrain(), nullptr);
    // A body listed in the prefab must be used, not joined by a second one.
    EXPECT_EQ(ground->gameObject().GetComponents<engine::RigidBody2D>().size(), 1u);
    GameObject& ball = Ball("Ball", {-1.0f, 1.5f}, 0.25f);
    Seconds(0.5f);
    ASSERT_GT(ball.transform().position().y, 1.0f);

    auto* body = ground->gameObject().GetComponent<engine::RigidBody2D>();
    scene().DestroyImmediate(*body);
    // Stamping now makes the terrain handle a cut when there is no body left to carry its chains.
    ground->Stamp({-1.0f, 1.0f}, 0.3f);
    Seconds(1.0f);
    EXPECT_LT(ball.transform().position().y, 0.0f) << "the ground went with its body";
    EXPECT_TRUE(log.Contains("the ground's body is gone"));
    scene().DestroyImmediate(ground->gameObject());
    Frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, TeardownOrder,
    ::testing::Values("", R"(, {"type": "TerrainCollider2D", "friction": 0.9})",
                      R"(, {"type": "RigidBody2D"}, {"type": "TerrainCollider2D"})"));

// Here the collider and body come before the sprite that needs them, and one call destroys all
// three together.
TEST_F(TerrainSceneTest, TheBodyListedFirstAndTheObjectDestroyedWhole) {
    data.WritePrefab("Ground", R"({"name": "Ground", "tag": "Ground", "components": [
        {"type": "TerrainCollider2D"}, {"type": "RigidBody2D", "bodyType": 0},
        {"type": "DestructibleSprite", "picture": "Image/Ground", "pixelsPerUnit": 64, "pivot": [0.5, 0]}]})");
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->terrain(), nullptr);
    EXPECT_EQ(ground->gameObject().GetComponent<engine::RigidBody2D>()->bodyType,
              engine::BodyType2D::Static);
    GameObject& ball = Ball("Ball", {-1.0f, 1.5f}, 0.25f);
    Seconds(0.5f);
    ASSERT_GT(ball.transform().position().y, 1.0f);
    scene().DestroyImmediate(ground->gameObject());
    Seconds(1.0f);
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(TerrainSceneTest, ReplacingThePictureKeepsTheCuts) {
    DestructibleSprite* ground = LoadGround();
    ASSERT_NE(ground, nullptr);
    ground->Stamp({-1.0f, 1.0f}, 0.5f);
    Frames(1);
    // Taken after the cut, this count is the baseline that each replacement must leave unchanged.
    const int cut = SolidCells(*ground);
    // A blue picture of the same size, and one at twice the resolution.
    for (int factor : {1, 2}) {
        // The picture is opaque everywhere, so any clear pixel found below must come from the mask
        // and not from the new image.
        std::vector<std::uint8_t> blue;
        for (int i = 0; i < 256 * 192 * factor * factor; ++i)
            blue.insert(blue.end(), {0x3B, 0x82, 0xF6, 255});
        engine::Asset<engine::Texture> picture{
            "Image/Blue", engine::Texture::Create(256 * factor, 192 * factor, blue)};
        ASSERT_TRUE(ground->ReplacePicture(picture)) << factor;
        EXPECT_EQ(SolidCells(*ground), cut);
        EXPECT_EQ(ground->surfaceTexture()->width(), 256 * factor);
        EXPECT_EQ(TexturePixel(*ground, {0.5f, 0.5f}).b, 0xF6);
        EXPECT_EQ(TexturePixel(*ground, {-1.0f, 0.8f}).a, 0) << "the crater stays cut";
        EXPECT_EQ(TexturePixel(*ground, {0.0f, 1.5f}).a, 0) << "the sky stays clear";
    }
    // 100 x 50 has a different shape from the 128 x 96 mask, so no whole number of pixels per cell
    // fits it.
    const engine::Asset<engine::Texture> odd{"Image/Odd", engine::Texture::Create(100, 50, {})};
    EXPECT_FALSE(ground->ReplacePicture(odd));
}

}  // namespace
}  // namespace terrainscene
