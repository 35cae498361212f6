// An enemy's HP bar leaves with its stage, whichever way the player leaves
// it: a bar left behind floats over the next stage or the lobby.

#include <gtest/gtest.h>

#include <vector>

#include "GroupStageRun.h"
#include "actors/Enemy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "stage/Stage.h"
#include "stage/StageManager.h"
#include "ui/Item_Hp.h"
#include "ui/UIManager.h"

namespace contenttest {
namespace {

// The stage of the group whose enemy carries a bar.
constexpr int STAGE_WITH_BAR = 4;
// The ways out load the next stage or the lobby well within this (a skip
// waits for its rewarded ad).
constexpr float LEAVE_SECONDS = 5.0f;

enum class Way { Next, Retry, Skip, Exit };

const char* NameOf(Way way) {
    switch (way) {
        case Way::Next:
            return "next";
        case Way::Retry:
            return "retry";
        case Way::Skip:
            return "skip";
        case Way::Exit:
            return "exit";
    }
    return "";
}

class HpBarRelease : public GroupStageRun {
protected:
    std::vector<Item_Hp*> ShownBars() {
        std::vector<Item_Hp*> bars = m_run->engine().scene().FindObjectsOfType<Item_Hp>();
        std::erase_if(bars,
                      [](const Item_Hp* bar) { return !bar->gameObject().activeInHierarchy(); });
        return bars;
    }
};

bool Within(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent()) {
        if (object == &root) return true;
    }
    return false;
}

TEST_P(HpBarRelease, TheBarGoesWithItsStageOnNextRetrySkipAndExit) {
    for (const Way way : {Way::Next, Way::Retry, Way::Skip, Way::Exit}) {
        SCOPED_TRACE(NameOf(way));
        Stage* stage = Play();
        ASSERT_NE(stage, nullptr);
        for (Enemy* enemy : stage->gameObject().GetComponentsInChildren<Enemy>()) enemy->SetHp();
        const std::vector<Item_Hp*> before = ShownBars();
        ASSERT_EQ(before.size(), 1u) << "stage " << STAGE_WITH_BAR << " shows one enemy's bar";
        ASSERT_EQ(UIManager::instance()->ShownHpCount(), 1);
        const engine::GameObject* barOwner = before[0]->Target();

        StageManager& stages = *StageManager::instance();
        switch (way) {
            case Way::Next:
                stages.NextStage(false);
                break;
            case Way::Retry:
                stages.RetryStage();
                break;
            case Way::Skip:
                stages.SkipStage({});
                break;
            case Way::Exit:
                UIManager::instance()->OnPlayExit();
                break;
        }
        Seconds(LEAVE_SECONDS);

        const Stage* now = stages.CurrentStage();
        if (way == Way::Exit) {
            EXPECT_EQ(now, nullptr) << "back in the lobby";
        } else {
            ASSERT_NE(now, nullptr) << "a stage is up again";
        }
        // A bar of the stage now up (stage 5's enemy may show its own) is
        // fine; none may follow anything the old stage held.
        for (const Item_Hp* bar : ShownBars()) {
            EXPECT_NE(bar->Target(), barOwner);
            ASSERT_NE(bar->Target(), nullptr) << "a bar over nothing";
            ASSERT_NE(now, nullptr) << "a bar over the lobby";
            EXPECT_TRUE(Within(bar->Target(), now->gameObject()));
        }
        EXPECT_EQ(UIManager::instance()->ShownHpCount(), static_cast<int>(ShownBars().size()));
        if (way == Way::Exit) {
            EXPECT_TRUE(ShownBars().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mode1Group1, HpBarRelease, ::testing::Values(STAGE_WITH_BAR), StageName);

}  // namespace
}  // namespace contenttest
