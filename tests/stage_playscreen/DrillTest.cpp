// The play screen's drill button and its refill popup on a placed stage:
// the saved count through use and refill, what arms the launch, and the
// hint on a retried drill stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PlayScreenFixture.h"
#include "data/user/SaveKeys.h"
#include "platform/ui/Text.h"
#include "stage/Player.h"
#include "stage/Stage.h"
#include "ui/play/UIItem.h"
#include "ui/play/UIItemPopup.h"

namespace playscreentest {
namespace {

// Slash-separated object names, in the form that Widget, Shown and Press take; renaming one of
// these objects in the layout breaks the lookups here.
constexpr const char* DRILL_BUTTON = "Hud/Item";
constexpr const char* DRILL_COUNT = "Hud/Item/Face/Count/Value";
constexpr const char* DRILL_ADD = "Hud/Item/Face/Add";
constexpr const char* DRILL_UNLIMITED = "Hud/Item/Face/Unlimited";
constexpr const char* DRILL_HINT = "Hud/Item/Noti";
constexpr const char* REFILL_POPUP = "ItemPopup";
constexpr const char* REFILL_GET = "ItemPopup/Panel/Get";

class DrillTest : public PlayScreenTest {
protected:
    // Positions 1 and 2 of eliminate: a plain stage and a drill stage, each
    // with the player and an enemy, so that neither clears by itself.
    DrillTest() {
        for (const int stageNo : {1, 2}) WriteStage(stageNo, stageNo == 2);
    }

    void WriteStage(int stageNo, bool drillStage) const {
        const std::string path = StageManager::StagePath(1, 1, stageNo);
        const std::filesystem::path file = temp / "data" / (path + ".json");
        // An ofstream does not create missing directories, so they have to exist before the file
        // is opened.
        std::filesystem::create_directories(file.parent_path());
        // Doubled braces come out as single ones; the two plain pairs take the stage number and
        // the drill flag. The unnamed stream closes at the end of the statement, so the file is
        // complete before a stage is loaded from it.
        std::ofstream(file) << fmt::format(
            R"({{"name": "Stage_{}",
  "components": [{{"type": "Stage", "missileCount": 3, "player": "Player", "isDrillStage": {}}}],
  "children": [
    {{"name": "Player", "tag": "Player", "components": [{{"type": "Player"}}]}},
    {{"name": "Enemy", "tag": "Enemy", "transform": {{"position": [4, 0]}},
      "components": [{{"type": "Enemy"}}]}}
  ]}})",
            stageNo, drillStage ? "true" : "false");
    }

    // Plays position `stageNo` of eliminate until its stick works.
    void Play(int stageNo, bool retry = false) {
        Stages().CurrentModeNo(1);
        // Set before the stage number, because the drill button uses up the retry while the stage
        // opens.
        Stages().IsRetryGameStart(retry);
        Stages().SetStageNo(stageNo);
        // Until answers with a negative time when the 10 seconds run out. The assertion leaves
        // only this helper, not the test that called it.
        ASSERT_GE(Until([] { return Stages().CurrentStage() && Stages().StagePlay(); }, 10.0), 0.0)
            << "no playable stage";
        Seconds(0.5);
    }

    ::Player& ThePlayer() const { return *GameManager::instance()->Player(); }
    std::string CountText() const { return Widget(DRILL_COUNT).GetComponent<engine::Text>()->text; }
    // Counts since the record was last cleared, so a test empties recorded.events first to leave
    // out what opening the stage published.
    int PowerUpsUsed() const { return recorded.CountPublisher("power-up used"); }
};

TEST_F(DrillTest, ATapArmsTheLaunchAndUsesOneDrill) {
    struct Case {
        const char* name;
        int saved;  // the drill count before the tap
        bool bundle;
        int launchesLeft;
        bool armed;
        int savedAfter;
        bool refillOpens;
        int powerUpEvents;
    };
    // The bundle row starts with no saved drills and still arms the launch, without touching the
    // count, opening the refill or sending an event. With no launches left a tap changes nothing,
    // even with 2 drills saved.
    const Case cases[] = {
        {"the default two", 2, false, 3, true, 1, false, 1},
        {"the last one", 1, false, 3, true, 0, false, 1},
        {"none left: the refill instead", 0, false, 3, false, 0, true, 0},
        {"the bundle's drills are unlimited", 0, true, 3, true, 0, false, 0},
        {"no launch left to arm", 2, false, 0, false, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().SaveDrillCount(c.saved);
        User().SetBuyAllBundle(c.bundle ? 1 : 0);
        Play(1);
        ASSERT_FALSE(ThePlayer().IsDrillPunch());
        EXPECT_EQ(CountText(), std::to_string(c.saved));
        // This badge follows the count alone, so the bundle row, with 0 saved, shows it together
        // with the unlimited badge.
        EXPECT_EQ(Shown(DRILL_ADD), c.saved == 0);
        EXPECT_EQ(Shown(DRILL_UNLIMITED), c.bundle);
        // The stage file grants 3 launches, so the row's own number is put in once the stage is
        // open.
        Stages().SetMissiles(c.launchesLeft);
        recorded.events.clear();

        Press(DRILL_BUTTON);
        EXPECT_EQ(ThePlayer().IsDrillPunch(), c.armed);
        // Reads the store itself, not the user object; the fallback of -1 tells a missing key from
        // a saved 0.
        EXPECT_EQ(store->GetInt(savekey::DRILL_COUNT, -1), c.savedAfter) << "saved at once";
        EXPECT_EQ(Shown(REFILL_POPUP), c.refillOpens);
        EXPECT_EQ(CountText(), std::to_string(c.savedAfter));
        EXPECT_EQ(Shown(DRILL_ADD), c.savedAfter == 0);
        // A second tap before the launch arms nothing more and costs nothing.
        Press(DRILL_BUTTON);
        EXPECT_EQ(User().GetDrillCount(), c.savedAfter);
        Frames(1);
        // Counted after both taps, so a 1 also proves that the second tap sent nothing.
        EXPECT_EQ(PowerUpsUsed(), c.powerUpEvents);
        // The row without drills opened the popup, and the next row expects it shut.
        Widget(REFILL_POPUP).SetActive(false);
    }
}

TEST_F(DrillTest, TheRefillSetsTheCountToThreeForAWatchedAdOnly) {
    struct Case {
        const char* name;
        engine::AdBehaviour ads;
        int savedAfter;
        bool popupStays;
    };
    // The row without an ad has to come last: it leaves the popup open, which the check on the
    // result further down starts from.
    const Case cases[] = {
        {"the ad is watched", engine::AdBehaviour::Fill, UIItemPopup::DRILL_REFILL, false},
        {"the ad is not there", engine::AdBehaviour::NoFill, 0, true},
    };
    StartAds();
    Play(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().SaveDrillCount(0);
        // The same stage keeps running through the rows, so the button is told to take up the new
        // count without a fresh Play.
        Widget(DRILL_BUTTON).GetComponent<UIItem>()->SetInfo();
        Press(DRILL_BUTTON);
        ASSERT_TRUE(Shown(REFILL_POPUP));
        sdk.SetBehaviour(c.ads);
        Press(REFILL_GET);
        EXPECT_EQ(AdsManager::LastRewardedPlacement(), "RvDrillGet");
        Seconds(1.0);
        EXPECT_EQ(User().GetDrillCount(), c.savedAfter);
        EXPECT_EQ(Shown(REFILL_POPUP), c.popupStays);
        EXPECT_EQ(CountText(), std::to_string(c.savedAfter));
    }
    EXPECT_FALSE(ThePlayer().IsDrillPunch()) << "a refill arms nothing: the player taps again";
    sdk.SetBehaviour(engine::AdBehaviour::Fill);  // the next ad loads meanwhile
    ASSERT_TRUE(Shown(REFILL_POPUP));
    play->StageResult(false, 0);
    EXPECT_FALSE(Shown(REFILL_POPUP)) << "the result takes the refill offer away";
    Play(1);
    // A count of 1 refilled comes to 3, not 4.
    User().SaveDrillCount(1);
    // With 1 drill left a tap would use it up and not offer a refill, so the popup is opened
    // directly on behalf of the button.
    Widget(REFILL_POPUP)
        .GetComponent<UIItemPopup>()
        ->Open(*Widget(DRILL_BUTTON).GetComponent<UIItem>());
    Press(REFILL_GET);
    Seconds(1.0);
    EXPECT_EQ(User().GetDrillCount(), UIItemPopup::DRILL_REFILL);
    Press(DRILL_BUTTON);
    EXPECT_TRUE(ThePlayer().IsDrillPunch());
    // A refilled drill is spent like any other: the tap takes the count from 3 to 2.
    EXPECT_EQ(User().GetDrillCount(), UIItemPopup::DRILL_REFILL - 1);
}

TEST_F(DrillTest, ARetriedDrillStageHintsAtTheDrillOnce) {
    struct Case {
        const char* name;
        int stageNo;
        bool retry;
        bool hint;
    };
    // The hint needs both the retry and the drill flag, which the fixture writes for stage 2 only;
    // each of the last two rows lacks one of them.
    const Case cases[] = {
        {"a drill stage, retried", 2, true, true},
        {"a drill stage, first try", 2, false, false},
        {"a plain stage, retried", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(c.stageNo, c.retry);
        EXPECT_EQ(Shown(DRILL_HINT), c.hint);
        EXPECT_FALSE(Stages().IsRetryGameStart()) << "the button has taken the retry";
    }
    // Using the drill takes the hint away.
    Play(2, true);
    Press(DRILL_BUTTON);
    EXPECT_FALSE(Shown(DRILL_HINT));
}

}  // namespace
}  // namespace playscreentest
