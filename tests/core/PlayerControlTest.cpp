// The developer's scene switcher: holding space steps through the build's
// scenes by build number, in debug mode only.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "StartupRun.h"
#include "platform/assets/SceneList.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "stage/GameManager.h"
#include "stage/PlayerControl.h"

namespace coretest {
namespace {

TEST(PlayerControlTest, StepsToTheNextBuildNumberAndWrapsWithinTheFirstSeven) {
    struct Case {
        int active, count, next;
    };
    const std::vector<Case> cases = {
        {0, 4, 1},   {2, 4, 3},  {3, 4, 0},   // a build of four scenes wraps after the last
        {5, 7, 6},   {6, 7, 0},  {6, 9, 0},   // seven scenes or more: 6 goes back to 0
        {7, 9, -1},  {8, 9, -1},              // scenes numbered past 6 are left alone
        {-1, 4, -1}, {0, 1, 0},  {0, 0, -1},  // a scene the build does not list; a build of one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerControl::NextScene(c.active, c.count), c.next)
            << c.active << " of " << c.count;
    }
}

// Holds the space key down over the frames [from, to).
class SpaceHeld final : public engine::InputSource {
public:
    SpaceHeld(long long from, long long to) : m_from(from), m_to(to) {}
    void Poll(engine::Input& input, long long frame) override {
        if (frame == m_from) input.PushKey(engine::Key::Space);
        if (frame == m_to) input.PushKeyUp(engine::Key::Space);
    }

private:
    long long m_from, m_to;
};

class PlayerControlRunTest : public StartupRunTest {
protected:
    // Runs the start-up scene for a while, then holds space for `held` frames.
    std::unique_ptr<app::GameRun> HoldSpace(int held) {
        auto run = Start();
        if (!run) return nullptr;
        const long long from = run->engine().time().frameCount + 30;
        run->engine().SetInputSource(std::make_unique<SpaceHeld>(from, from + held));
        Frames(*run, 30 + held + 2);
        return run;
    }
};

TEST_F(PlayerControlRunTest, HoldingSpaceInDebugModeStepsThroughTheScenes) {
    m_options.debug = true;
    auto run = HoldSpace(2);
    ASSERT_TRUE(run);
    // Two frames held: two steps, from the start-up scene (0) to build number 2.
    EXPECT_EQ(run->scenes().activeBuildIndex(), 2);
    EXPECT_EQ(run->scenes().activePath(), "Prefab/Demo/ActorPoses");
    engine::Scene& scene = run->engine().scene();
    EXPECT_FALSE(GameManager::IsInstance()) << "the start-up scene's managers went with it";
    EXPECT_NE(scene.FindObjectByName("ActorPoses"), nullptr);
    // The switcher came along, and it alone.
    EXPECT_EQ(scene.FindObjectsOfType<PlayerControl>().size(), 1u);
}

TEST_F(PlayerControlRunTest, AFullTurnComesBackToTheStartUpSceneWithOneSwitcher) {
    m_options.debug = true;
    const auto build = engine::SceneList::Load(std::filesystem::path(GLIMRATH_SOURCE_DIR) /
                                               "assets/settings/scenes.json");
    ASSERT_TRUE(build && build->count() > 1);
    auto run = HoldSpace(build->count());
    ASSERT_TRUE(run);
    EXPECT_EQ(run->scenes().activeBuildIndex(), 0);
    Frames(*run, 120);
    engine::Scene& scene = run->engine().scene();
    EXPECT_TRUE(GameManager::IsInstance());
    EXPECT_EQ(scene.FindObjectsOfType<PlayerControl>().size(), 1u);
}

TEST_F(PlayerControlRunTest, OutsideDebugModeSpaceChangesNothing) {
    auto run = HoldSpace(3);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->scenes().activeBuildIndex(), 0);
    EXPECT_TRUE(GameManager::IsInstance());
}

}  // namespace
}  // namespace coretest
