/*
 * Plays stage results on the shipped play screen and checks what follows: stars, gold, the buttons
 * of the clear and fail screens, the chain of popups and the gold offer paid by an ad. A test sets
 * mode and position with At, calls StageResult, then steps frames with Seconds or Until and
 * compares scene time with the waits of UIResultClear and UIResultChain. After a clear the start
 * wait comes first, then the chain's links with a wait for each popup, and last the offer. Saved
 * gold, unlocks and bundle state last through a test, so loops over cases compare differences or
 * set the state anew.
 */
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CoinFlight.h"
#include "ui/Item_Drop.h"
#include "ui/shop/UIShopPopup.h"

namespace playscreentest {
namespace {

using ResultTest = PlayScreenTest;

// The rating grows with the launches left and stops at three stars: 0 gives 1, 1 gives 2, and 2 or
// 3 give 3. The challenge mode gives 3 stars even with none left. Gold follows the stars, not the
// launches.
TEST_F(ResultTest, StarsAndGoldFollowTheLaunchesLeft) {
    struct Case {
        const char* name;
        int mode;
        int launchesLeft;
        int stars;
        int gold;
    };
    const Case cases[] = {
        {"no launch left", 1, 0, 1, GOLD_1},
        {"one left", 1, 1, 2, GOLD_2},
        {"two left", 1, 2, 3, GOLD_3},
        {"three left", 1, 3, 3, GOLD_3},
        {"challenge clear, none left", 3, 0, 3, GOLD_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the previous case's result away; without it the stars of that case would still be
        // counted when the new result is expected to start at 0.
        play->Init();
        At(c.mode, 2);
        // Gold adds up over the cases, so only the difference belongs to this clear.
        const int goldBefore = User().Gold();
        recorded.events.clear();
        play->StageResult(true, c.launchesLeft);
        EXPECT_TRUE(play->IsClearShown());
        EXPECT_EQ(play->ShownStars(), 0) << "the stars wait half a second";
        Seconds(3.0);
        EXPECT_EQ(play->ShownStars(), c.stars);
        EXPECT_EQ(play->ResultClear().ClearGetGoldValue(), c.gold);
        EXPECT_EQ(User().Gold() - goldBefore, c.gold);
        EXPECT_EQ(Widget("ResultClear/Panel/Gold/Value").GetComponent<engine::Text>()->text,
                  std::to_string(c.gold));
        // The challenge mode reports under another event name and another parameter. The recorded
        // events were emptied before this clear, so a size of 1 also means that the clear is
        // reported once.
        const auto completed =
            recorded.Of("publisher", c.mode == 3 ? "mission completed" : "level complete");
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_EQ(completed[0].parameters[c.mode == 3 ? "user_score" : "score"], c.stars)
            << "the complete analytics rate the stars";
    }
    EXPECT_TRUE(capture.Contains("StageResult _clear : True, rating : 2"))
        << "a challenge clear is rated as two launches left";
}

TEST_F(ResultTest, StarsComeOneAQuarterSecondApart) {
    const double start = Now();
    play->StageResult(true, 2);
    for (int stars = 1; stars <= 3; ++stars) {
        // Until returns the scene time at which the count is first reached. The third star, for
        // example, is due at RESULT_START_WAIT + 2 * STAR_WAIT. Stars that came together would
        // fail here, as the later one would be seen too early.
        const double shownAt = Until([&] { return play->ShownStars() >= stars; }, 3.0);
        ASSERT_GE(shownAt, 0.0) << stars;
        EXPECT_NEAR(shownAt - start,
                    UIResultClear::RESULT_START_WAIT + (stars - 1) * UIResultClear::STAR_WAIT,
                    2 * FRAME)
            << stars;
    }
}

TEST_F(ResultTest, AFailShowsTheFailScreenWithItsSkipAndPaysNothing) {
    const int goldBefore = User().Gold();
    // Two launches left would be worth three stars and GOLD_3 on a clear, so the unchanged gold
    // and the 0 stars come from the fail alone.
    play->StageResult(false, 2);
    Seconds(2.0);
    EXPECT_TRUE(play->IsResultShown());
    EXPECT_FALSE(play->IsClearShown());
    EXPECT_EQ(play->ShownStars(), 0);
    EXPECT_TRUE(Shown(FAIL_SKIP));
    EXPECT_TRUE(play->IsClickClearUI());
    EXPECT_EQ(User().Gold(), goldBefore);
    EXPECT_FALSE(Shown("Hud/Skip")) << "the in-play skip goes with the result";
}

TEST_F(ResultTest, TheLayoutCaseChoosesTheClearButtons) {
    struct Case {
        const char* name;
        int rvTestCase;
        int stageNo;
        ResultLayout layout;
    };
    // Cases 1 and 2 fix the layout, while case 3 lets the position choose: 4 and 8 get the new
    // buttons, 1 and 9 the old ones. A case number outside these gives no layout.
    const Case cases[] = {
        {"case 1", 1, 8, ResultLayout::Old},
        {"case 2", 2, 9, ResultLayout::New},
        {"case 3, position 8", 3, 8, ResultLayout::New},
        {"case 3, position 9", 3, 9, ResultLayout::Old},
        {"case 3, position 4", 3, 4, ResultLayout::New},
        {"case 3, position 1", 3, 1, ResultLayout::Old},
        {"unknown case", 0, 8, ResultLayout::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIResultClear::LayoutFor(c.rvTestCase, c.stageNo), c.layout) << c.name;
    }

    // The saved case of a fresh player is 1: the old buttons, without the gauge group.
    ASSERT_EQ(User().RvTest_Case(), 1);
    play->StageResult(true, 0);
    EXPECT_FALSE(play->ResultClear().IsClearTypeNew());
    EXPECT_TRUE(Shown(OLD_NEXT));
    EXPECT_TRUE(Shown(OLD_RETRY));
    EXPECT_FALSE(Shown(NEW_GROUP));
}

// Position 3 is one that offers the shop, so the chain has a shop link to wait for in both cases.
// Either the chain gets through to the offer, or the click wait runs out while the popup is still
// open.
TEST_F(ResultTest, NextAndRetryWaitForTheChainOrSevenSeconds) {
    struct Case {
        const char* name;
        bool shopPopup;  // the shop popup stays open: only the 7 s wait opens the buttons
        double opensAt;
    };
    const Case cases[] = {
        {"the chain reaches the offer after the shop link's wait", false,
         UIResultClear::RESULT_START_WAIT + UIResultChain::POPUP_WAIT},
        {"a popup holds the chain", true,
         UIResultClear::RESULT_START_WAIT + UIResultClear::CLICK_OPEN_WAIT},
    };
    // Whether next and retry act yet: next moves on from position 3, retry marks a retried stage.
    const auto next = [this] {
        Press(OLD_NEXT);
        return Stages().CurrentStageNo() != 3;
    };
    const auto retry = [this] {
        Press(OLD_RETRY);
        return Stages().IsRetryGameStart();
    };
    // A bare object is enough to hold the chain: it is shown by the shop link and nothing here
    // closes it. With a null popup in the first case there is nothing to stay open, and only the
    // link's wait passes.
    engine::GameObject& shop = scene().CreateObject("ShopPopup");
    shop.SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's next went on to a stage that is not there,
        // which leads back to the lobby: each case opens the play screen.
        ui->SetPlay();
        Frames(1);
        At(1, 3);
        // The retry of the case before left this flag set; it must be false for the early press to
        // prove anything.
        Stages().IsRetryGameStart(false);
        ui->m_uiShopPopup = c.shopPopup ? &shop : nullptr;
        const double start = Now();
        play->StageResult(true, 0);
        // Stops three frames short of the expected opening, one more than the tolerance below, so
        // the presses fall before the earliest moment at which the buttons may open.
        Seconds(c.opensAt - 3 * FRAME);
        EXPECT_FALSE(play->IsClickClearUI());
        EXPECT_FALSE(next());
        EXPECT_FALSE(retry());
        const double openedAt = Until([&] { return play->IsClickClearUI(); }, 1.0);
        ASSERT_GE(openedAt, 0.0);
        EXPECT_NEAR(openedAt - start, c.opensAt, 2 * FRAME);
        EXPECT_EQ(shop.activeSelf(), c.shopPopup);
        EXPECT_EQ(Shown(OLD_OFFER), !c.shopPopup) << "the offer opens with the chain only";
        EXPECT_TRUE(retry());
        play->NextStage_OnClick();  // retry has taken the result screen away with its buttons
        EXPECT_NE(Stages().CurrentStageNo(), 3);
        Seconds(2.0);  // the stage loads run out (the test has no stage assets)
        shop.SetActive(false);
    }
}

TEST_F(ResultTest, TheShopIsOfferedAfterPositions3_10_17OfMode1WithoutTheBundle) {
    struct Case {
        const char* name;
        int mode;
        int stageNo;
        bool bundle;
        bool shop;
    };
    const Case cases[] = {
        {"mode 1, position 3", 1, 3, false, true},    {"mode 1, position 10", 1, 10, false, true},
        {"mode 1, position 17", 1, 17, false, true},  {"mode 1, position 4", 1, 4, false, false},
        {"mode 1, position 16", 1, 16, false, false}, {"with the bundle", 1, 10, true, false},
        {"mode 2, position 3", 2, 3, false, false},   {"princess, position 3", 4, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play->Init();
        At(c.mode, c.stageNo);
        // Written in each case, also with 0, because the purchase is saved: the mode 2 and mode 4
        // cases after the bundle case would otherwise lack the shop for the wrong reason.
        User().SetBuyAllBundle(c.bundle ? 1 : 0);
        const double start = Now();
        play->StageResult(true, 1);
        // The shop's link shows as its wait before the offer: the shop is
        // closed as soon as it opens.
        const double offeredAt = Until(
            [&] {
                engine::GameObject* shop = UIManager::instance()->UiShopPopup();
                if (shop && shop->activeSelf()) shop->GetComponent<UIShopPopup>()->Close_OnClick();
                return Shown(OLD_OFFER);
            },
            2.0);
        ASSERT_GE(offeredAt, 0.0);
        const double expected =
            UIResultClear::RESULT_START_WAIT + (c.shop ? UIResultChain::POPUP_WAIT : 0.0);
        EXPECT_NEAR(offeredAt - start, expected, 2 * FRAME);
    }
}

// The popups the chain after a clear may show, under the play screen.
constexpr const char* CHAIN_POPUPS[] = {"GroupClearPopup", "ModeUnLockPopup",
                                        "ModePrincessUnLockPopup", "ModeFreeUnLockPopup",
                                        "ModeFreePrincessUnLockPopup"};

TEST_F(ResultTest, TheUnlockAndGroupLinksShowTheirPopupsAndSaveWhatTheyDecide) {
    struct Case {
        const char* name;
        int mode;
        int stageNo;
        int lastCleared;  // the stage whose stars are saved before the clear
        int nextMode;
        bool nextUnlocked;
        bool groupCleared;
        double offerAt;                   // NO_OFFER: the chain leaves the stage first
        std::vector<std::string> popups;  // the popups shown, in order
    };
    // Until also returns -1.0 when its time runs out, so a chain that leaves the stage is seen as
    // a negative time.
    constexpr double NO_OFFER = -1.0;
    const double start = UIResultClear::RESULT_START_WAIT;
    const double wait = UIResultChain::POPUP_WAIT;
    // In this order: an unlock, once saved, stays.
    const Case cases[] = {
        {"the unlock is only offered, at a group's end",
         1,
         5,
         5,
         2,
         false,
         true,
         start + 2 * wait,
         {"ModeUnLockPopup", "GroupClearPopup"}},
        {"free unlock of rescue", 1, 12, 12, 2, true, false, start + wait, {"ModeFreeUnLockPopup"}},
        {"rescue leads to the princess mode; its last group's end leaves for the lobby",
         2,
         10,
         10,
         4,
         true,
         true,
         NO_OFFER,
         {"ModeFreePrincessUnLockPopup", "GroupClearPopup"}},
        {"the mode's last stage leaves for the lobby",
         4,
         3,
         3,
         5,
         false,
         true,
         NO_OFFER,
         {"GroupClearPopup"}},
        {"nothing to decide", 1, 13, 13, 2, true, false, start, {}},
        {"challenge decides nothing", 3, 2, 2, 4, true, false, start, {}},
        {"a group's end only", 1, 15, 15, 2, true, true, start + wait, {"GroupClearPopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.mode, c.stageNo);
        // Saves the stage as cleared with stars before the result comes, since the chain decides
        // by saved progress.
        User().SaveModeInfo(c.mode, c.lastCleared, 2);
        // Back on the play screen, which a case before may have left.
        UIManager::instance()->SetPlay();
        Frames(1);
        play->Init();
        const double begin = Now();
        play->StageResult(true, 2);
        // Each popup is closed in the frame it shows, so the chain goes on at once.
        std::vector<std::string> shown;
        const double offeredAt = Until(
            [&] {
                // Popups are noted in the order they appear. One that stayed open after its close
                // button would be noted again in the next frame and break the comparison with the
                // expected list.
                for (const char* popup : CHAIN_POPUPS) {
                    const std::string path = std::string("LobbyPopups/") + popup;
                    if (!Shown(path)) continue;
                    shown.emplace_back(popup);
                    for (auto* button : Widget(path).GetComponentsInChildren<engine::Button>()) {
                        if (button->handler == "Close_OnClick") button->Click();
                    }
                }
                return Shown(OLD_OFFER);
            },
            3.0);
        EXPECT_EQ(shown, c.popups);
        if (c.offerAt == NO_OFFER) {
            EXPECT_LT(offeredAt, 0.0);
        } else {
            ASSERT_GE(offeredAt, 0.0);
            EXPECT_NEAR(offeredAt - begin, c.offerAt, 2 * FRAME);
        }
        // What is saved is checked apart from what is shown: in the first case the unlock popup
        // appears, yet mode 2 stays locked.
        EXPECT_EQ(User().GetUnLockMode(c.nextMode) != 0, c.nextUnlocked);
        const int group = TableManager::instance()->ModeStageGroupNo(c.mode, c.stageNo);
        EXPECT_EQ(User().GetModeGroupClear(c.mode, group) != 0, c.groupCleared);
    }
}

TEST_F(ResultTest, TheOfferPaysTheMultipliedGoldInCoins) {
    struct Case {
        const char* name;
        int total;
        int coins;
        std::vector<int> amounts;
    };
    // Each coin carries total / coins and the first also takes the remainder: 103 over 4 is 25
    // each with 3 left, so 28, 25, 25, 25. With 2 over 3 the share is 0 and the first coin carries
    // both. The sum stays the total unless there are no coins, which gives an empty list.
    const Case cases[] = {
        {"500 in 25", 500, 25, std::vector<int>(25, 20)},
        {"the remainder rides on the first coin", 103, 4, {28, 25, 25, 25}},
        {"less gold than coins", 2, 3, {2, 0, 0}},
        {"no coins", 100, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coinflight::CoinAmounts(c.total, c.coins), c.amounts) << c.name;

    // 100 gold for one star and the multiplier at 5: 500 more in 25 coins of 20.
    StartAds();
    play->StageResult(true, 0);
    // The fixture starts at position 1, which has no shop link, so the offer is open right after
    // the start wait.
    Seconds(UIResultClear::RESULT_START_WAIT + 0.1);
    ASSERT_TRUE(Shown(OLD_OFFER));
    EXPECT_EQ(Widget(std::string(OLD_OFFER) + "/Face/Amount").GetComponent<engine::Text>()->text,
              "500");
    EXPECT_EQ(
        Widget(std::string(OLD_OFFER) + "/Face/Multiplier").GetComponent<engine::Text>()->text,
        "X5");
    // Read after the clear's own 100 gold has been paid, so that the difference holds only what
    // the coins bring.
    const int goldBefore = User().Gold();
    const int freeCoins = ui->FreeDropCount();
    Press(OLD_OFFER);
    // The first flag marks an offer that has been taken up and is set by the press; IsClearGetGold
    // follows only when the ad has given its reward.
    EXPECT_TRUE(play->ClearGoldOffer().IsClearAddGoldGet());
    EXPECT_EQ(AdsManager::LastRewardedPlacement(), "RvClearAddGold");
    ASSERT_TRUE(AdsManager::LastRewardedReward());
    EXPECT_EQ(*AdsManager::LastRewardedReward(), AnalyticsReward::Currency("coins", "coins", 500));
    Press(OLD_OFFER);  // a second press while the ad plays asks nothing more
    ASSERT_GE(Until([&] { return play->ClearGoldOffer().IsClearGetGold(); }, 2.0), 0.0);
    EXPECT_FALSE(Shown(OLD_OFFER));
    std::vector<int> flying;
    for (Item_Drop* coin : scene().FindObjectsOfType<Item_Drop>())
        flying.push_back(coin->AddValue());
    // Counts the coins taken out of the pool, which together with 25 coins of value 20 makes up
    // the 500.
    EXPECT_EQ(freeCoins - ui->FreeDropCount(), 25);
    EXPECT_EQ(std::count(flying.begin(), flying.end(), 20), 25);
    ASSERT_GE(Until([&] { return User().Gold() - goldBefore == 500; }, 5.0), 0.0)
        << "the coins land";
    // The wait above ends the moment 500 is reached; another second shows that no further coin
    // adds to it.
    Seconds(1.0);
    EXPECT_EQ(User().Gold() - goldBefore, 500);
}

// With no ad to fill the request, the taken-up mark has to fall back to false and the button has
// to stay, or the player could not try again.
TEST_F(ResultTest, AnOfferWithoutItsRewardCanBeTakenAgain) {
    StartAds();
    sdk.SetBehaviour(engine::AdBehaviour::NoFill);
    play->StageResult(true, 0);
    Seconds(UIResultClear::RESULT_START_WAIT + 0.1);
    const int goldBefore = User().Gold();
    Press(OLD_OFFER);
    Seconds(1.0);
    EXPECT_FALSE(play->ClearGoldOffer().IsClearAddGoldGet());
    EXPECT_FALSE(play->ClearGoldOffer().IsClearGetGold());
    EXPECT_TRUE(Shown(OLD_OFFER));
    EXPECT_EQ(User().Gold(), goldBefore);
}

TEST_F(ResultTest, TheOfferIsDeafBeforeTheChainOpensIt) {
    StartAds();
    play->StageResult(true, 0);
    // Pressed in the same frame as the result, before the start wait is over. Two seconds are
    // longer than that wait and the 0.2 s ad together, so an early press that was only kept for
    // later would show up as a reward.
    Press(OLD_OFFER);
    EXPECT_FALSE(play->ClearGoldOffer().IsClearAddGoldGet());
    Seconds(2.0);
    EXPECT_FALSE(play->ClearGoldOffer().IsClearGetGold());
}

}  // namespace
}  // namespace playscreentest
