// The road of a clear in the real start-up scene and shipped stage 1: the
// enemies die during a frame, the stage's clear check runs in that very
// frame, and the play screen's result comes later, after the stage's wait,
// with the clear screen up in the frame the stage hands the result over
// (the screens' queued switching delays neither).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "core/StartupRun.h"
#include "data/user/UserDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace {

// One step of the clear and the frame it came in.
struct Step {
    std::string what;
    long long frame;
    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& step) {
    return out << step.what << " @" << step.frame;
}

// Kills every enemy of the stage from its Update, once: the deaths of a frame.
class Killer : public engine::Component {
public:
    Stage* stage = nullptr;
    std::vector<Step>* steps = nullptr;

    void Update() override {
        for (const engine::Ref<Enemy>& enemy : stage->Enemies()) {
            if (!enemy || enemy->isDie) continue;
            steps->push_back({"Enemy.Die", scene().time().frameCount});
            enemy->Die(enemy->transform().position());
        }
        SetEnabled(false);
    }
};

class ClearSequenceTest : public coretest::StartupRunTest {
protected:
    // The log lines of the clear that came since the last call, as steps of
    // the frame just run, and the clear screen the first time it is up.
    void Record(app::GameRun& run, const UIPlay& play) {
        const long long frame = run.engine().time().frameCount;
        const std::vector<std::string> messages = m_capture.Messages();
        for (; m_seen < messages.size(); ++m_seen) {
            const std::string& message = messages[m_seen];
            if (message == "CheckClear : True") steps.push_back({"Stage.CheckClear", frame});
            if (message.starts_with("StageResult _clear : True"))
                steps.push_back({"UIPlay.StageResult", frame});
        }
        if (play.IsClearShown() && !m_clearShown) {
            m_clearShown = true;
            steps.push_back({"clear screen up", frame});
        }
    }

    std::vector<Step> steps;

private:
    size_t m_seen = 0;
    bool m_clearShown = false;
};

TEST_F(ClearSequenceTest, TheLastDeathIsCheckedInItsFrameAndTheResultShowsInTheFrameItIsGiven) {
    auto run = Start();
    ASSERT_TRUE(run);
    StageManager* stages = StageManager::instance();
    for (int frame = 0; frame < 600 && !(stages->CurrentStage() && stages->StagePlay()); ++frame)
        run->engine().RunFrame();
    Stage* stage = stages->CurrentStage();
    ASSERT_NE(stage, nullptr) << "stage 1 never became playable";
    ASSERT_FALSE(stage->Enemies().empty());
    const UIPlay* play = UIManager::instance()->UiPlay();
    ASSERT_NE(play, nullptr);
    Record(*run, *play);
    steps.clear();
    // The first clear's rating prompt is not what this test times.
    UserDataManager::instance()->SaveRate(1);

    auto* killer = run->engine().scene().CreateObject("Killer").AddComponent<Killer>();
    killer->stage = stage;
    killer->steps = &steps;
    for (int frame = 0; frame < 600 && !play->IsClearShown(); ++frame) {
        run->engine().RunFrame();
        Record(*run, *play);
    }
    ASSERT_TRUE(play->IsClearShown());

    ASSERT_GE(steps.size(), 4u);
    const long long deathFrame = steps.front().frame;
    const long long resultFrame = steps.back().frame;
    std::vector<Step> expected;
    for (size_t i = 0; i + 3 < steps.size(); ++i) expected.push_back({"Enemy.Die", deathFrame});
    expected.push_back({"Stage.CheckClear", deathFrame});
    expected.push_back({"UIPlay.StageResult", resultFrame});
    expected.push_back({"clear screen up", resultFrame});
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(static_cast<int>(steps.size()) - 3, static_cast<int>(stage->Enemies().size()))
        << "one death per enemy";
    EXPECT_GT(resultFrame, deathFrame) << "the stage waits before it hands the result over";
}

}  // namespace
