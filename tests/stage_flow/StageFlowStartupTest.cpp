// The stage flow inside the real start-up scene and shipped content: the
// first start goes in without the cover, the zoomed opening hands play over
// through the camera's pull-back, and a next stage goes through the loading
// cover's two clips and their end events; the game's very first clear,
// where the rating prompt would come, still ends on the result screen.

#include <gtest/gtest.h>

#include <string>

#include "actors/Enemy.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace {

class StageFlowStartupTest : public coretest::StartupRunTest {
protected:
    template <class Done>
    static bool Until(app::GameRun& run, Done done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame) run.engine().RunFrame();
        return done();
    }
    static bool Playable() {
        return StageManager::instance()->CurrentStage() && StageManager::instance()->StagePlay();
    }
    static const engine::AnimationClip* CoverClip() {
        const auto* animation =
            UIManager::instance()->StageLoading()->GetComponent<engine::Animation>();
        return animation ? animation->clip() : nullptr;
    }
};

TEST_F(StageFlowStartupTest, TheFirstStartPlaysStageOneAndNextGoesThroughTheCover) {
    auto run = Start();
    ASSERT_TRUE(run);
    ASSERT_TRUE(Until(*run, Playable, 600)) << "stage 1 never became playable";
    StageManager* stages = StageManager::instance();
    EXPECT_EQ(stages->CurrentStageNo(), 1);
    EXPECT_TRUE(m_capture.Contains("SetStage _path : Prefab/Stage/Mode_1/Group_1/Stage_1"));
    ASSERT_NE(CoverClip(), nullptr);
    EXPECT_EQ(CoverClip()->name, StageManager::UNCOVER_CLIP)
        << "the cover opens on the first stage";
    EXPECT_EQ(stages->MissileCount(), stages->CurrentStage()->MissileCount());
    const Stage* first = stages->CurrentStage();

    stages->NextStage(false);
    ASSERT_TRUE(Until(
        *run, [] { return CoverClip()->name == StageManager::COVER_CLIP; }, 10));
    EXPECT_TRUE(UIManager::instance()->StageLoading()->activeInHierarchy());
    ASSERT_TRUE(Until(
        *run, [stages, first] { return stages->CurrentStage() && stages->CurrentStage() != first; },
        600))
        << "the cover's end event never started the load";
    EXPECT_TRUE(m_capture.Contains("SetStage _path : Prefab/Stage/Mode_1/Group_1/Stage_2"));
    ASSERT_TRUE(Until(
        *run, [] { return !UIManager::instance()->StageLoading()->activeSelf(); }, 600))
        << "the cover never opened";
    EXPECT_EQ(CoverClip()->name, StageManager::UNCOVER_CLIP);
    EXPECT_TRUE(Until(*run, Playable, 600));
    EXPECT_EQ(stages->tr_Stage->childCount(), 1);
}

TEST_F(StageFlowStartupTest, TheFirstClearOfTheGameEndsOnTheClearScreen) {
    auto run = Start();
    ASSERT_TRUE(run);
    ASSERT_TRUE(Until(*run, Playable, 600));
    ASSERT_EQ(UserDataManager::instance()->Rate(), 0);
    ASSERT_EQ(UserDataManager::instance()->StageAllClear(), 0);
    Stage* stage = StageManager::instance()->CurrentStage();
    ASSERT_FALSE(stage->Enemies().empty());
    for (const engine::Ref<Enemy>& enemy : stage->Enemies()) enemy->isDie = true;
    stage->CheckClear();
    const UIPlay* play = UIManager::instance()->UiPlay();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(Until(
        *run, [play] { return play->IsResultShown(); }, 600));
    EXPECT_TRUE(play->IsClearShown());
    EXPECT_EQ(UserDataManager::instance()->GetStageRate(1, 1), 3) << "three launches left";
}

}  // namespace
