/*
 * Checks the coins and items that fly across the canvas: where they land, when the gold is
 * credited and how their pool fills again. Each test spawns the UI root, calls DropItem, then
 * steps frames while reading the user's gold and the free count. No frame runs between the calls
 * of one burst, so its drops start together. The lengths of the two legs are read from the drops
 * themselves, and only the stagger of 0.03 s is fixed here.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "UiRootFixture.h"
#include "data/user/UserDataManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/Item_Drop.h"

namespace uiroottest {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

class CoinDropTest : public UiRootTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use ui without checking
    // it.
    void SetUp() override {
        ui = SpawnRoot();
        ASSERT_NE(ui, nullptr);
        user = UserDataManager::instance();
    }
    // The drops in flight, in the order they were taken from the pool.
    std::vector<Item_Drop*> Flying() {
        std::vector<Item_Drop*> flying;
        for (Item_Drop* drop : scene().FindObjectsOfType<Item_Drop>()) flying.push_back(drop);
        return flying;
    }
    glm::vec2 GoldIcon() const {
        return ui->m_trGold->GetComponent<engine::RectTransform>()->canvasPosition();
    }

    UIManager* ui = nullptr;
    UserDataManager* user = nullptr;
};

TEST_F(CoinDropTest, ABurstOfTenLandsCoinByCoinOverTheSecondLegPlusStagger) {
    const int goldBefore = user->Gold();
    std::vector<int> values(10);
    std::iota(values.begin(), values.end(), 101);  // each coin its own amount, to tell them apart
    for (int i = 0; i < 10; ++i) {
        ui->DropItem(ItemType::Gold, glm::vec3(540, 1500, 0), glm::vec3(500 + 10 * i, 1300, 0),
                     values[i], i, true);
    }
    const std::vector<Item_Drop*> flying = Flying();
    ASSERT_EQ(flying.size(), 10u);
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE - 10);
    const float firstLeg = flying[0]->FirstLegDuration();
    const float secondLeg = flying[0]->SecondLegDuration();
    // Coin i takes 0.03 s * i longer on its second leg: nothing for the first, 0.27 s for the
    // tenth. That is 1.8 frames between neighbours, so two coins cannot land in one frame.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(flying[i]->SecondLegDuration(), secondLeg + 0.03f * static_cast<float>(i),
                    1e-5f);
        EXPECT_EQ(flying[i]->EndPosition(), GoldIcon());
    }

    // Frame by frame: every rise of the saved gold is one coin, in burst order.
    std::vector<int> rises;
    std::vector<float> landedAt;
    int gold = goldBefore;
    // The 120 frames, two seconds, must outlast both legs plus 0.27 s, or the last coins would go
    // uncounted.
    for (int frame = 1; frame <= 120; ++frame) {
        Frames(1);
        if (user->Gold() == gold) continue;
        rises.push_back(user->Gold() - gold);
        landedAt.push_back(static_cast<float>(frame) * FRAME);
        gold = user->Gold();
    }
    EXPECT_EQ(rises, values);
    EXPECT_EQ(user->Gold() - goldBefore, std::accumulate(values.begin(), values.end(), 0));
    // Fatal, because front() and back() need a list that is not empty.
    ASSERT_EQ(landedAt.size(), 10u);
    const float flight = firstLeg + secondLeg;
    EXPECT_GE(landedAt.front(), flight);
    // A landing is noticed only after a whole frame, hence the slack of three frames, 0.05 s, on
    // the late side only.
    EXPECT_LE(landedAt.front(), flight + 3 * FRAME);
    EXPECT_GE(landedAt.back(), flight + 0.27f);
    EXPECT_LE(landedAt.back(), flight + 0.27f + 3 * FRAME);
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE) << "every coin goes back by itself";
    EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinDropTest, ANonGoldDropFliesToTheOriginAndCreditsNothing) {
    const int goldBefore = user->Gold();
    // World points: the camera looks at the origin, so it lands mid-canvas.
    ui->DropItem(ItemType::Ch, glm::vec3(0, 0, 0), glm::vec3(2, 3, 0), 500, 0, false);
    const std::vector<Item_Drop*> flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    Item_Drop& drop = *flying[0];
    EXPECT_EQ(drop.EndPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(drop.m_gold->activeSelf()) << "only gold shows the coin";
    EXPECT_NEAR(drop.Position().x, 540.0f, 1e-3f);
    EXPECT_NEAR(drop.Position().y, 960.0f, 1e-3f);

    // The cast drops the fraction: a first leg of 0.51 s gives 31.6, so 31 frames, just past the
    // turn.
    Frames(static_cast<int>((drop.FirstLegDuration() + FRAME) * 60.0f));
    // World (2, 3) lies 200 pixels right of and 300 above mid-canvas: 540 + 200 and 960 - 300, as
    // canvas y grows downwards.
    EXPECT_NEAR(drop.Position().x, 740.0f, 1.0f) << "the second point, converted from the world";
    EXPECT_NEAR(drop.Position().y, 660.0f, 1.0f);
    RunSeconds(drop.SecondLegDuration() + 0.1);
    EXPECT_EQ(user->Gold(), goldBefore);
    // The 500 passed in is not kept as an amount to credit.
    EXPECT_EQ(drop.AddValue(), 0);
    EXPECT_FALSE(drop.gameObject().activeSelf());
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE);
}

TEST_F(CoinDropTest, ThePoolOfTwentyFiveGrowsByOneWhenEmptyAndNeverShrinks) {
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE);
    // The extra drop finds the pool empty and gets a new object, which later joins the free ones:
    // 25 become 26.
    for (int i = 0; i < UIManager::DROP_POOL_SIZE + 1; ++i) {
        ui->DropItem(ItemType::Gold, glm::vec3(0), glm::vec3(0), 1, 0, true);
    }
    EXPECT_EQ(ui->FreeDropCount(), 0);
    EXPECT_EQ(Flying().size(), static_cast<size_t>(UIManager::DROP_POOL_SIZE + 1));
    RunSeconds(3.0);
    EXPECT_EQ(ui->FreeDropCount(), UIManager::DROP_POOL_SIZE + 1);
}

}  // namespace
}  // namespace uiroottest
