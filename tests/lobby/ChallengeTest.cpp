// The challenge card and popup over saved challenge records: the lock, the
// gauge and the cells; clearing a stage for an ad; the prize sequence with
// its tier changes; a challenge stage that does not ship.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "data/ModeManager.h"
#include "game/LayoutShow.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/Localization.h"
#include "ui/lobby/ChallengeRules.h"
#include "ui/lobby/Item_ChallengeStage.h"
#include "ui/lobby/UIChallengeMode.h"
#include "ui/lobby/UIChallengeModePopup.h"
#include "ui/lobby/UIStageMode.h"

namespace lobbytest {
namespace {

// Writes challenge records straight into the user's save, draws the card and popup from them, and
// reads back texts, gauge, marks and saved values. The fixture's constructor lays down a prize
// list, a stage table and an uncleared set of five stages, and each test changes only what it
// needs. Records have to be written before Lobby().Init() runs or the popup opens, since the
// widgets are read after that. Ads and prizes finish later, so those tests let seconds pass before
// they look.
constexpr int CHALLENGE = 3;
constexpr const char* CARD = "ModeList/Content/ChallengeMode";
constexpr const char* POPUP = "ChallengeModePopup";
constexpr int PRIZE_GOLD = 205;
constexpr int PRIZE_CHARACTER = 4;
constexpr int PRIZE_PUNCH = 3;

// Mode 1: twenty stages; the challenge table: group 1 five stages (1-5),
// group 2 three (6-8).
std::string ChallengeStageTable() {
    std::string csv = "Mode,Group,Index,TypeA,TypeB,Bg\n";
    // Integer division makes groups of five: stage 5 gives 4 / 5 + 1 = group 1, stage 6 gives
    // group 2, and stage 20 gives group 4.
    for (int stageNo = 1; stageNo <= 20; ++stageNo)
        csv += fmt::format("1,{},{},1,1,Bg_01\n", (stageNo - 1) / 5 + 1, stageNo);
    // The two groups differ in size, so a set of three stages can be told from one of five by its
    // count alone.
    for (int stageNo = 1; stageNo <= 8; ++stageNo)
        csv += fmt::format("3,{},{},1,1,Bg_01\n", stageNo <= 5 ? 1 : 2, stageNo);
    return csv;
}

class ChallengeTest : public LobbyTest {
protected:
    ChallengeTest() {
        // The two lists pair up by position: Gold with 205, Ch with 4, Punch with 3. The test of
        // the three claims expects the prizes in this same order.
        ModeManager::instance()->challengeModeInfo = {
            1,
            10,
            {ItemType::Gold, ItemType::Ch, ItemType::Punch},
            {PRIZE_GOLD, PRIZE_CHARACTER, PRIZE_PUNCH}};
        // The rows go in as text through the CSV parser, so the tests depend on these stages and
        // on no table file.
        TableManager::instance()->FillStageTable(CSVReader::ParseRows(ChallengeStageTable()));
        SaveSet({1, 2, 3, 4, 5}, 0);
    }
    // The saved set: `stages`, the first `cleared` of them cleared.
    static void SaveSet(const std::vector<int>& stages, int cleared) {
        // A cleared stage is saved as 1 and an uncleared one as -1: with two cleared of 1 to 5,
        // stages 1 and 2 get 1 and the rest -1. Nothing is removed here, so stages saved earlier
        // stay in the set unless the caller empties it first.
        for (size_t i = 0; i < stages.size(); ++i)
            User().SaveChallengeModeInfo(stages[i], static_cast<int>(i) < cleared ? 1 : -1);
    }
    static void ClearAll() {
        // Goes by the set saved at this moment, not by a fixed list, because a claimed prize
        // replaces the set with another one of a different size.
        for (int stage : User().GetChallengeModeInfoList()) User().SaveChallengeModeInfo(stage, 1);
    }
    UIChallengeMode& Card() const { return *LobbyWidget(CARD).GetComponent<UIChallengeMode>(); }
    UIChallengeModePopup& Popup() const {
        return *LobbyWidget(POPUP).GetComponent<UIChallengeModePopup>();
    }
    std::string CardText(const std::string& path) const {
        return LobbyWidget(std::string(CARD) + "/" + path).GetComponent<engine::Text>()->text;
    }
    std::string PopupText(const std::string& path) const {
        return LobbyWidget(std::string(POPUP) + "/Panel/" + path)
            .GetComponent<engine::Text>()
            ->text;
    }
    // The cleared marks of the popup's cells, in order.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        // A null cell counts as not cleared but still takes its place, so the result stays as long
        // as the cell list and its positions match the set's.
        for (const auto& cell : Popup().ChallengeStages())
            marks.push_back(cell && layoutshow::IsShown(cell->complete));
        return marks;
    }
    bool ErrorShown(const char* panel) const {
        // The error panels hang under the UI root's cover canvas, not under the lobby, so the
        // lobby helpers do not reach them. A panel that is not found reads as not shown, and
        // activeSelf tells of the panel's own switch, not of its parents.
        const engine::GameObject* error =
            ui->gameObject().Find(std::string("CanvasCover/ErrorPopup/") + panel);
        return error && error->activeSelf();
    }
};

TEST_F(ChallengeTest, TheCardAndPopupFollowTheSavedRecords) {
    struct Case {
        const char* name;
        bool unlocked;
        int cleared;  // of the five stages
        const char* percent;
        bool prizeButton;
    };
    const Case cases[] = {
        {"locked", false, 0, "0%", false},        {"unlocked, none cleared", true, 0, "0%", false},
        {"one cleared", true, 1, "20%", false},   {"two cleared", true, 2, "40%", false},
        {"three cleared", true, 3, "60%", false}, {"four cleared", true, 4, "80%", false},
        {"all cleared", true, 5, "100%", true},
    };
    // The cases share one fixture, so each sets the lock, the records and the popup anew and
    // inherits nothing from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written to the store directly, because the locked case needs the value 0 and
        // SaveUnLockMode takes only the mode.
        store->SetInt(fmt::format("UnLockMode_{}", CHALLENGE), c.unlocked ? 1 : 0);
        SaveSet({1, 2, 3, 4, 5}, c.cleared);
        // The case before may have left the popup open; closing it makes sure that a popup seen
        // below was opened by this case.
        Popup().Close_OnClick();
        Lobby().Init();
        EXPECT_EQ(LobbyShown(std::string(CARD) + "/Lock"), !c.unlocked);
        EXPECT_EQ(Card().IsUnLock(), c.unlocked);
        EXPECT_EQ(CardText("Percent"), c.percent);
        // Dividing by 5.0f keeps the fraction: two cleared give 0.4, where whole numbers would
        // give 0.
        EXPECT_FLOAT_EQ(Card().image_RewardGauge->fillAmount, c.cleared / 5.0f);
        EXPECT_EQ(Card().StageIndexs(), (std::vector<int>{1, 2, 3, 4, 5}));

        // The mode list hands mode 3 to the card, which opens only when unlocked.
        Lobby().UiStageMode()->ModePlay_OnClick(CHALLENGE);
        ASSERT_EQ(LobbyShown(POPUP), c.unlocked);
        // A locked card opened no popup, so there is nothing further to read for that case.
        if (!c.unlocked) continue;
        EXPECT_EQ(PopupText("RewardGauge/Percent"), c.percent);
        // The prize button and the gauge take turns: the button shows only at five of five, and
        // the gauge shows in every other case.
        EXPECT_EQ(LobbyShown(std::string(POPUP) + "/Panel/GetReward"), c.prizeButton);
        EXPECT_EQ(LobbyShown(std::string(POPUP) + "/Panel/RewardGauge"), !c.prizeButton);
        std::vector<bool> marks(5, false);
        for (int i = 0; i < c.cleared; ++i) marks[static_cast<size_t>(i)] = true;
        EXPECT_EQ(Marks(), marks);
        // Cells number their place in the set.
        EXPECT_EQ(Popup().ChallengeStages().back()->text_No->text, "5");
    }
}

TEST_F(ChallengeTest, EachCellNamesTheStageItPlaysBesideItsPlaceInTheSet) {
    User().SaveUnLockMode(CHALLENGE);
    // The constructor's set of 1 to 5 would otherwise stay, and the cells would not be the three
    // stages named here. The numbers are out of order so that a stage cannot be mistaken for its
    // place: the first cell reads 1 but plays stage 7.
    User().ChallengeModeDataInfos.Clear();
    SaveSet({7, 12, 3}, 0);
    for (const auto& [language, names] :
         {std::pair{"English", std::vector<std::string>{"Stage 7", "Stage 12", "Stage 3"}},
          std::pair{"Korean",
                    std::vector<std::string>{"스테이지 7", "스테이지 12", "스테이지 3"}}}) {
        SCOPED_TRACE(language);
        localization::SetDeviceLanguage(language);
        // Closed and opened again so that the cells are filled after the language has changed.
        Popup().Close_OnClick();
        Card().Play_OnClick();
        const auto& cells = Popup().ChallengeStages();
        ASSERT_EQ(cells.size(), names.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i]->text_No->text, std::to_string(i + 1));
            EXPECT_EQ(cells[i]->text_Stage->text, names[i]);
        }
    }
    // The language is not part of the fixture, so it is put back for the tests that run after this
    // one.
    localization::SetDeviceLanguage(localization::DEFAULT_LANGUAGE);
}

TEST_F(ChallengeTest, GaugeReadsTruncatedPercentagesAndAnEmptySetOffersNoPrize) {
    struct Case {
        int cleared;
        int total;
        ChallengeGauge gauge;
    };
    // The expected gauge lists cleared, total, fill, text and whether the prize is offered. One of
    // three is 33.3 percent and is cut to 33%. Zero of zero must give a fill of 0 and no prize,
    // although cleared equals total there just as it does in three of three.
    const Case cases[] = {
        {2, 5, {2, 5, 0.4f, "40%", false}},
        {1, 3, {1, 3, 1.0f / 3.0f, "33%", false}},
        {3, 3, {3, 3, 1.0f, "100%", true}},
        {0, 0, {0, 0, 0.0f, "0%", false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeGaugeOf(c.cleared, c.total), c.gauge) << c.cleared << "/" << c.total;
}

TEST_F(ChallengeTest, MoreThanFiveStagesShowFiveCells) {
    User().SaveUnLockMode(CHALLENGE);
    // Stages 6 and 7 join the five already saved, so the set holds seven with only the last one
    // uncleared.
    SaveSet({1, 2, 3, 4, 5, 6, 7}, 6);
    Card().Play_OnClick();
    ASSERT_EQ(Popup().ChallengeStages().size(), 5u);
    EXPECT_EQ(Popup().ChallengeStages()[4]->StageNo(), 5);
    // The percentage counts the whole set, not the cells on show: 6 of 7 is 85.7, cut to 85%.
    // Counted over the five visible cells, all cleared, it would read 100%.
    EXPECT_EQ(PopupText("RewardGauge/Percent"), "85%");
}

TEST_F(ChallengeTest, SkippingForAnAdClearsTheStageOnlyWhenTheAdPays) {
    struct Case {
        engine::AdBehaviour ad;
        bool cleared;
    };
    const Case cases[] = {
        {engine::AdBehaviour::Fill, true},
        {engine::AdBehaviour::NoFill, false},
        {engine::AdBehaviour::Skip, false},
        {engine::AdBehaviour::Fail, false},
    };
    User().SaveUnLockMode(CHALLENGE);
    StartAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ad));
        // The case whose ad pays clears stage 3, so the records are reset before each case;
        // otherwise the cases that pay nothing would find it cleared already.
        SaveSet({1, 2, 3, 4, 5}, 0);
        Lobby().Init();
        Card().Play_OnClick();
        sdk.SetBehaviour(c.ad);
        // Index 2 is the third cell, which plays stage 3 in this set. A middle cell also shows a
        // clear that lands on a neighbour.
        Popup().ChallengeStages()[2]->SkipAds_OnClick();
        // The ad's result comes some frames after the tap, so neither the record nor the pending
        // flag can be judged before this.
        Seconds(1.5);
        EXPECT_EQ(User().IsClearChallengeStage(3), c.cleared);
        EXPECT_EQ(Marks(), (std::vector<bool>{false, false, c.cleared, false, false}));
        EXPECT_EQ(CardText("Percent"), c.cleared ? "20%" : "0%");
        EXPECT_FALSE(Popup().ChallengeStages()[2]->IsSkipAdsPending()) << "the button works again";
        EXPECT_EQ(User().ChallengeModeClearCount(), c.cleared ? 1 : 0) << "no other stage";
    }
}

TEST_F(ChallengeTest, AnUnlockAdOpensTheModeOnlyWhenItPays) {
    // Loading progress unlocks the mode; a save written before that has it locked.
    store->SetInt(fmt::format("UnLockMode_{}", CHALLENGE), 0);
    StartAds();
    sdk.SetBehaviour(engine::AdBehaviour::NoFill);
    Lobby().Init();
    Card().UnLockModeAds_OnClick();
    Seconds(1.5);
    EXPECT_FALSE(Card().IsUnLock());
    EXPECT_FALSE(Card().IsUnlockAdPending());
    EXPECT_TRUE(LobbyShown(std::string(CARD) + "/Lock"));

    // The second try runs on the same card after the failed one, so it also shows that an ad which
    // paid nothing does not block the next.
    sdk.SetBehaviour(engine::AdBehaviour::Fill);
    Seconds(5.0);  // the next rewarded ad loads
    Card().UnLockModeAds_OnClick();
    Seconds(1.5);
    EXPECT_EQ(User().GetUnLockMode(CHALLENGE), 1);
    EXPECT_FALSE(LobbyShown(std::string(CARD) + "/Lock"));
    Card().Play_OnClick();
    EXPECT_TRUE(LobbyShown(POPUP));
}

TEST_F(ChallengeTest, ThreeClaimsPayGoldACharacterAndAPunchAndMoveThroughTheTiers) {
    User().SaveUnLockMode(CHALLENGE);
    struct Claim {
        const char* name;
        ItemType prize;
        int tierAfter;
        int setModeAfter;  // the table mode the new set is drawn from
        size_t setSizeAfter;
    };
    // The rows build on one another: each claim starts from the tier and the set the row before
    // left. The tier goes from 2 to 3 and then stays at 3, as there are only three prizes.
    const Claim claims[] = {
        {"gold", ItemType::Gold, 2, 3, 3},
        {"character", ItemType::Ch, 3, 1, 5},
        {"punch, the last prize, which repeats", ItemType::Punch, 3, 1, 5},
    };
    int claimed = 0;
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.name);
        // Every stage of the current set has to be cleared before the popup opens, since the prize
        // button is offered only then.
        ClearAll();
        Card().Play_OnClick();
        ASSERT_EQ(Popup().CurrentItemType(), c.prize);
        ASSERT_TRUE(LobbyShown(std::string(POPUP) + "/Panel/GetReward"));
        const int gold = User().Gold();
        Popup().RewardGet_OnClick();
        Popup().RewardGet_OnClick();  // a second tap while the coins fly
        Seconds(3.0);
        switch (c.prize) {
            case ItemType::Gold:
                EXPECT_EQ(User().Gold(), gold + PRIZE_GOLD) << "paid once, as the coins land";
                break;
            case ItemType::Ch:
                // A character or punch prize is put on as well as owned, so both are checked.
                EXPECT_TRUE(User().IsHaveCh(PRIZE_CHARACTER));
                EXPECT_EQ(User().EquipChId(), PRIZE_CHARACTER);
                break;
            default:
                EXPECT_TRUE(User().IsHavePunch(PRIZE_PUNCH));
                EXPECT_EQ(User().EquipPunchId(), PRIZE_PUNCH);
                break;
        }
        // The expected count goes up by one per row, to 1, 2 and 3. Had the second tap counted
        // too, the first row would already find 2.
        EXPECT_EQ(User().ChallengeRewardClaimCount(), ++claimed) << "one claim per tap pair";
        EXPECT_EQ(User().ChallengeRewardTypeNo(), c.tierAfter);
        EXPECT_EQ(User().ChallengeModeNo(), c.setModeAfter);
        EXPECT_EQ(User().GetChallengeModeInfoList().size(), c.setSizeAfter);
        EXPECT_EQ(User().ChallengeModeClearCount(), 0) << "a new set starts uncleared";
        // The popup follows at once: the new set's cells, the gauge back.
        EXPECT_EQ(Popup().ChallengeStages().size(), c.setSizeAfter);
        EXPECT_FALSE(LobbyShown(std::string(POPUP) + "/Panel/GetReward"));
        EXPECT_EQ(CardText("Percent"), "0%");
    }
}

TEST_F(ChallengeTest, AStageThatDoesNotShipShowsTheErrorPanelAndKeepsThePopup) {
    // The fixture's data folder holds no stage assets.
    User().SaveUnLockMode(CHALLENGE);
    Card().Play_OnClick();
    ASSERT_FALSE(Popup().ChallengeStages().empty());
    Item_ChallengeStage& cell = *Popup().ChallengeStages()[0];
    EXPECT_EQ(cell.StageNo(), 1);
    // Stage 1 has its row in the stage table, so what stops it here is the absent assets and not
    // an unknown stage number.
    cell.Play_OnClick();
    Frames(2);
    EXPECT_TRUE(ErrorShown("StageMissing"));
    EXPECT_TRUE(LobbyShown(POPUP));
    EXPECT_TRUE(Lobby().gameObject().activeInHierarchy());
    EXPECT_EQ(Lobby().GotoMode(), 0) << "nothing asks to come back to a stage never started";
}

}  // namespace
}  // namespace lobbytest
