// Switches that hear of a cut of the ground a hinge is fixed in: one frees
// the hinges of its targets that are that ground, the other, once, the
// hinges of every switch-bearing piece of ground.

#include <filesystem>
#include <vector>

#include "ActorFixture.h"
#include "actors/Switch.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Scene.h"
#include "platform/terrain/components/DestructibleSprite.h"
#include "platform/terrain/components/TerrainFixtureGroup.h"

namespace actorstest {
namespace {

// Both the picture's size and the sprite's `pixelsPerUnit` use this value, so the 128 × 64 pixel
// picture stays 2 × 1 units however it is changed.
constexpr int PIXELS_PER_UNIT = 64;

// Builds the ground, the weights and the listening switch for the cut tests. The rock's picture is
// written in the constructor because `Ground` names it by path when it spawns a rock.
class SwitchCutScene : public ActorTest {
protected:
    SwitchCutScene() {
        // A solid rock two units wide and one high.
        const std::vector<std::uint8_t> solid(
            std::size_t{2} * PIXELS_PER_UNIT * PIXELS_PER_UNIT * 4, 255);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(engine::SavePng(data.path() / "Image" / "Test" / "Rock.png",
                                    2 * PIXELS_PER_UNIT, PIXELS_PER_UNIT, solid));
    }

    // A weight hanging from nothing, to be pinned.
    engine::RigidBody2D& Weight(glm::vec2 position) {
        engine::GameObject& weight = Spawn({{"name", "Weight"},
                                            {"transform", {{"position", {position.x, position.y}}}},
                                            {"components",
                                             {{{"type", "RigidBody2D"}, {"gravityScale", 0}},
                                              {{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}});
        return *weight.GetComponent<engine::RigidBody2D>();
    }

    // Ground tagged "Ground" at `position` holding `hinges` hinges (each to
    // a weight of its own) and a Switch of type None; cuttable, with a
    // fixture group round its middle, when `rock`.
    engine::GameObject& Ground(glm::vec2 position, bool rock, int hinges) {
        json components = json::array();
        if (rock) {
            // The pivot is the middle of the bottom edge, so a rock at (0, 0) covers x -1 to 1 and
            // y 0 to 1. That puts the fixture group's centre, (0, 0.5), at the rock's middle.
            components.push_back({{"type", "DestructibleSprite"},
                                  {"picture", "Image/Test/Rock"},
                                  {"pixelsPerUnit", PIXELS_PER_UNIT},
                                  {"cellsPerUnit", 32},
                                  {"pivot", {0.5, 0.0}}});
            components.push_back(
                {{"type", "TerrainFixtureGroup"}, {"centre", {0.0, 0.5}}, {"radius", 0.2}});
        } else {
            components.push_back({{"type", "RigidBody2D"}, {"bodyType", 2}});
        }
        components.push_back({{"type", "Switch"}});
        engine::GameObject& ground = Spawn({{"name", rock ? "Rock" : "Ledge"},
                                            {"tag", "Ground"},
                                            {"transform", {{"position", {position.x, position.y}}}},
                                            {"components", components}});
        // Hinges are added left to right, their weights one unit below the position at x offsets
        // -0.5 and 0.5. The 0.5 wide boxes leave a gap of half a unit, so two weights do not
        // touch.
        for (int i = 0; i < hinges; ++i) {
            auto* hinge = ground.AddComponent<engine::HingeJoint2D>();
            hinge->connectedBody =
                &Weight(position + glm::vec2(-0.5f + static_cast<float>(i), -1.0f));
        }
        return ground;
    }

    // Makes a switch on an object of its own that hears of cuts to `rock`'s fixture group. `rock`
    // has to come from `Ground` with `rock` set, since other ground has no group to bind. Any type
    // text but "HingeDisconnect" selects JointDisconnectSplit.
    Switch& Listener(const char* type, engine::GameObject& rock,
                     const std::vector<engine::GameObject*>& targets) {
        engine::GameObject& object = scene().CreateObject("Listener");
        auto* sw = object.AddComponent<Switch>();
        // Wrapping the literal in a std::string compares the characters; comparing two `const
        // char*` would compare addresses.
        sw->m_switchType = type == std::string("HingeDisconnect")
                               ? SwitchType::HingeDisconnect
                               : SwitchType::JointDisconnectSplit;
        for (engine::GameObject* target : targets) sw->m_targets.emplace_back(target);
        // Listening starts when the switch is enabled: after the binding, as a stage loads.
        sw->SetEnabled(false);
        sw->fixtureGroups.emplace_back(rock.GetComponent<engine::TerrainFixtureGroup>());
        sw->SetEnabled(true);
        return *sw;
    }

    // The stamp is centred on the fixture group and its radius of 0.4 covers the group's 0.2
    // entirely, yet it stays within the rock's height (y 0.1 to 0.9). Two frames run before
    // returning, so callers can check the hinges at once.
    void CutRock(engine::GameObject& rock) {
        rock.GetComponent<engine::DestructibleSprite>()->Stamp(
            glm::vec2(rock.transform().position()) + glm::vec2(0.0f, 0.5f), 0.4f);
        Frames(2);
    }

    // One flag per hinge. The tests read them by position, in the order `Ground` added them:
    // {true, false} means the second hinge was freed.
    static std::vector<bool> Enabled(const engine::GameObject& ground) {
        std::vector<bool> enabled;
        for (const auto* hinge : ground.GetComponents<engine::HingeJoint2D>())
            enabled.push_back(hinge->enabled());
        return enabled;
    }
};

// Both pieces of ground are targets, but only the rock is cut and only it has a fixture group, so
// the ledge shows that being a target is not enough.
TEST_F(SwitchCutScene, JointDisconnectSplitFreesTheHingesOfItsCutTargets) {
    engine::GameObject& rock = Ground({0.0f, 0.0f}, true, 1);
    engine::GameObject& ledge = Ground({6.0f, 0.0f}, false, 1);
    Listener("JointDisconnectSplit", rock, {&rock, &ledge});
    Frames(2);
    // Checked before the cut, so the later false can only come from the cut and not from enabling
    // the switch.
    EXPECT_EQ(Enabled(rock), std::vector<bool>({true}));
    CutRock(rock);
    EXPECT_EQ(Enabled(rock), std::vector<bool>({false}));
    EXPECT_EQ(Enabled(ledge), std::vector<bool>({true})) << "a target without a fixture group";
}

TEST_F(SwitchCutScene, HingeDisconnectFreesTheSwitchBearingGroundOnceInTheLateStep) {
    engine::GameObject& rock = Ground({0.0f, 0.0f}, true, 2);
    engine::GameObject& ledge = Ground({6.0f, 0.0f}, false, 1);
    engine::GameObject& untouched = Ground({12.0f, 0.0f}, false, 1);
    // `Ground` tags everything "Ground", so the tag is taken off here, before any frame runs. This
    // piece then differs from the ledge only by tag and place.
    untouched.SetTag("Untagged");
    // The target list is empty, so whatever is freed was found by the switch itself. The ledge,
    // six units away and never stamped, is expected to lose its hinge all the same.
    Switch& sw = Listener("HingeDisconnect", rock, {});
    Frames(2);
    CutRock(rock);
    // The switch gives up its type after acting, which is what keeps a second cut from freeing
    // more hinges.
    EXPECT_EQ(sw.SwitchType(), SwitchType::None) << "it cuts once";
    EXPECT_FALSE(sw.IsCut());
    EXPECT_EQ(Enabled(rock), std::vector<bool>({true, false}))
        << "ground with a fixture group gives up its second hinge";
    EXPECT_EQ(Enabled(ledge), std::vector<bool>({false})) << "other ground its first";
    EXPECT_EQ(Enabled(untouched), std::vector<bool>({true})) << "only ground";
}

}  // namespace
}  // namespace actorstest
