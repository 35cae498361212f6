/*
 * Checks how numbers are formatted, how a counter rolls from one value to another and what the
 * text manager writes into its fields. The plain functions are tested from tables, the roller on a
 * bare object with a text, and the text manager on a spawned UI root. A roll advances only as
 * frames run, so the tests start it, step time and read the text back. Credited gold and shown
 * gold are kept apart: the first changes at once, the second may lag by about a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiRootFixture.h"
#include "baseroom/BaseRoomManager.h"
#include "data/user/UserDataManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBindings.h"
#include "stage/StageManager.h"
#include "ui/RollingNumber.h"
#include "ui/UIPlay.h"
#include "ui/UITextManager.h"

namespace uiroottest {
namespace {

// The number a counter shows, read back without its separators.
long long Shown(const engine::Text& text) {
    std::string digits = text.text;
    // The separators must go first, since stoll stops at the first character that is not a digit
    // and would read "1,234" as 1. A minus sign is kept, and a text without digits throws.
    std::erase(digits, ',');
    return std::stoll(digits);
}

TEST(FormatNumberTest, GroupsThousandsWithCommas) {
    // The pairs 999 and 1000 sit on either side of the first comma. The row for -999 makes sure
    // the sign is not counted as a digit, which would give "-,999".
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234, "1,234"},
                 {100000, "100,000"},
                 {1234567, "1,234,567"},
                 {-5000, "-5,000"},
                 {-999, "-999"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(RollingNumberStepTest, MovesOneDistanceTowardTheEndAndSnapsWhenClose) {
    // Distance is a step length without a sign; the direction comes from start and end. From 95 to
    // 100 a step of 10 would overshoot, so the result is 100, and from 5 down to 0 it is 0. A
    // distance of 0 leaves the value at its start.
    const struct {
        float start, end, distance, moved;
    } cases[] = {{0, 100, 10, 10}, {100, 0, 10, 90}, {95, 100, 10, 100}, {5, 0, 10, 0},
                 {50, 50, 10, 50}, {0, 10, 10, 10},  {0, 100, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(RollingNumber::GetMovedValue(c.start, c.end, c.distance), c.moved)
            << c.start << " -> " << c.end << " by " << c.distance;
    }
}

class CounterTest : public UiRootTest {
protected:
    // Builds the least a roller needs: an active object, a text and the link between them. The
    // link is set by hand because no layout does it here.
    RollingNumber& MakeRoller(const std::string& start) {
        engine::GameObject& object = scene().CreateObject("Counter");
        auto* text = object.AddComponent<engine::Text>();
        text->text = start;
        auto* roller = object.AddComponent<RollingNumber>();
        roller->m_numberText = text;
        return *roller;
    }
};

TEST_F(CounterTest, ARollFromZeroTo1234EndsExactlyAfterAboutOneSecond) {
    RollingNumber& roller = MakeRoller("0");
    roller.PlayToTime(0, 1234);
    // Stays -1 if the target is never shown, which then fails the lower bound of 58.
    int firstFinalFrame = -1;
    long long previous = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        const long long shown = Shown(*roller.m_numberText);
        // The shown number may pause but must not fall back, not even on the last step to the
        // target.
        EXPECT_GE(shown, previous) << "frame " << frame;
        previous = shown;
        if (frame == 30) {
            // Half of 1234 is 617. One frame moves the number by about 20.6, so the tolerance of
            // 40 allows nearly two frames of shift.
            EXPECT_NEAR(static_cast<double>(shown), 617.0, 40.0) << "linear in time";
        }
        if (shown == 1234 && firstFinalFrame < 0) firstFinalFrame = frame;
    }
    EXPECT_EQ(roller.m_numberText->text, "1,234");
    // One second is 60 frames; the window leaves two frames before it and three after.
    EXPECT_GE(firstFinalFrame, 58);
    EXPECT_LE(firstFinalFrame, 63);
}

TEST_F(CounterTest, ARollStartedDuringAnotherEndsOnTheLaterTarget) {
    RollingNumber& roller = MakeRoller("0");
    roller.PlayToTime(0, 1000);
    Frames(10);
    // The first roll has 50 frames left when the second begins. If it kept writing, the two would
    // fight over the text and it could end on the wrong number.
    roller.PlayToTime(0, 2000);
    RunSeconds(1.5);
    EXPECT_EQ(roller.m_numberText->text, "2,000");
}

TEST_F(CounterTest, PlayToTimeOnAHiddenCounterLeavesItsText) {
    RollingNumber& roller = MakeRoller("42");
    roller.gameObject().SetActive(false);
    roller.PlayToTime(0, 1234);
    // Showing the counter again must not start the roll that was asked for while it was hidden, so
    // the text is still "42" after more than a roll's length.
    roller.gameObject().SetActive(true);
    RunSeconds(1.5);
    EXPECT_EQ(roller.m_numberText->text, "42");
    EXPECT_FLOAT_EQ(roller.NextValue(), 1234.0f) << "the values are still stored";
}

TEST_F(CounterTest, AddGoldCreditsAtOnceAndRollsOnlyAVisibleCounter) {
    UIManager* ui = SpawnRoot();
    ASSERT_NE(ui, nullptr);
    UITextManager& texts = *ui->GetUITextManager();
    UserDataManager& user = *UserDataManager::instance();
    ASSERT_TRUE(texts.m_gold);
    // With the counter hidden there is nothing to animate, so its text has to reach the new total
    // without a roll.
    texts.m_gold->gameObject().SetActive(false);
    const int start = user.Gold();
    texts.AddGold(250);
    EXPECT_EQ(user.Gold(), start + 250) << "credited before any frame";
    Frames(2);
    EXPECT_EQ(texts.m_gold->text, FormatNumber(start + 250));
    // Longer than a roll, to catch a late one that would overwrite the total.
    RunSeconds(1.5);
    EXPECT_EQ(texts.m_gold->text, FormatNumber(start + 250));

    texts.m_gold->gameObject().SetActive(true);
    texts.AddGold(1000);
    EXPECT_EQ(user.Gold(), start + 1250);
    // Half of the one-second roll: the text should be near start + 750, strictly between the two
    // totals.
    RunSeconds(0.5);
    const long long halfway = Shown(*texts.m_gold);
    EXPECT_GT(halfway, start + 250) << "the counter climbs";
    EXPECT_LT(halfway, start + 1250);
    RunSeconds(1.0);
    EXPECT_EQ(texts.m_gold->text, FormatNumber(start + 1250));
}

TEST_F(CounterTest, TheResultAndStageCountersAreThePlayScreens) {
    UIManager* ui = SpawnRoot();
    ASSERT_NE(ui, nullptr);
    UITextManager& texts = *ui->GetUITextManager();
    const engine::GameObject& play = ui->UiPlay()->gameObject();
    // Each row pairs a field with a path below the play screen, and the check compares pointers:
    // the field must hold that very widget, not one that merely looks the same.
    const struct {
        const engine::Ref<engine::Text>& field;
        const char* path;
    } wired[] = {
        {texts.m_stageNo, "Hud/StageNo"},
        {texts.m_clearGold, "ResultClear/Panel/Gold/Value"},
        {texts.m_clearGoldNext, "ResultClear/Panel/Gold/Next"},
        {texts.m_clearAddGold, "ResultClear/Panel/AddGoldNew/AddGold/Face/Amount"},
        {texts.m_clearAddGoldDoubleValue, "ResultClear/Panel/AddGoldNew/AddGold/Face/Multiplier"},
        {texts.m_clearAddGold_Old, "ResultClear/Panel/AddGoldOld/Face/Amount"},
        {texts.m_clearAddGoldDoubleValue_Old, "ResultClear/Panel/AddGoldOld/Face/Multiplier"},
    };
    for (const auto& w : wired) {
        EXPECT_EQ(w.field.Get(), engine::FindWidget<engine::Text>(play, w.path)) << w.path;
    }
    ASSERT_TRUE(texts.m_clearGold);
    EXPECT_NE(texts.m_clearGold->gameObject().GetComponent<RollingNumber>(), nullptr)
        << "the clear gold rolls up";
}

TEST_F(CounterTest, TheCountersWriteTheirFormats) {
    UIManager* ui = SpawnRoot();
    ASSERT_NE(ui, nullptr);
    UITextManager& texts = *ui->GetUITextManager();
    std::vector<engine::Text*> made;
    // Points a field at a fresh text of its own, so the formats are checked apart from the layout
    // and from what its texts held before.
    auto text = [&](engine::Ref<engine::Text>& field) {
        made.push_back(scene().CreateObject("T").AddComponent<engine::Text>());
        field = made.back();
        return made.back();
    };
    engine::Text* stageNo = text(texts.m_stageNo);
    engine::Text* unlock = text(texts.m_baseRoomUnlock);
    engine::Text* addGold = text(texts.m_clearAddGold);
    engine::Text* addGoldOld = text(texts.m_clearAddGold_Old);
    engine::Text* multiplier = text(texts.m_clearAddGoldDoubleValue);
    engine::Text* multiplierOld = text(texts.m_clearAddGoldDoubleValue_Old);
    engine::Text* clearGold = text(texts.m_clearGold);
    engine::Text* clearGoldNext = text(texts.m_clearGoldNext);
    engine::Text* ads = text(texts.m_interTime);

    // These values come first because the writers below read them when called; changing them later
    // would not alter a text already written.
    StageManager::instance()->CurrentStageNo(12);
    StageManager::instance()->GoldDoubleValue(3);
    BaseRoomManager::instance()->unlockLv = 10;
    texts.StageNo();
    texts.RefreshBaseRoomUnlock();
    texts.SetClearAddGoldValue(12345);
    texts.SetAds("Ad in 3");
    EXPECT_EQ(stageNo->text, "12");
    EXPECT_EQ(unlock->text, "STAGE10");
    // A single call fills both the new and the old variant of the panel.
    EXPECT_EQ(addGold->text, "12,345");
    EXPECT_EQ(addGoldOld->text, "12,345");
    EXPECT_EQ(multiplier->text, "X3");
    EXPECT_EQ(multiplierOld->text, "X3");
    EXPECT_EQ(ads->text, "Ad in 3");

    // The clear gold starts at 0 and rolls up from the next frame, when
    // its text carries a roller.
    clearGold->gameObject().AddComponent<RollingNumber>()->m_numberText = clearGold;
    texts.SetClearGoldValue(2500);
    // The rolling text restarts from "0" within the call, while the second text shows the full
    // amount without waiting.
    EXPECT_EQ(clearGold->text, "0");
    EXPECT_EQ(clearGoldNext->text, "2,500");
    RunSeconds(1.5);
    EXPECT_EQ(clearGold->text, "2,500");
}

}  // namespace
}  // namespace uiroottest
