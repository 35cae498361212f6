/*
 * Checks the health bars shown over enemies: one per target, taken from a growing pool, placed
 * when shown and drawn beneath the rest of the play UI. ShowHP finds or takes the bar for a
 * target, sets its fill and places it; ReturnHP frees both the bar and the target's key. Placement
 * goes from a world point to canvas pixels and then below whatever HUD part covers it. That last
 * step is tested alone with fixed rectangles and again with the spawned HUD.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "UiRootFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiConvert.h"
#include "ui/Item_Hp.h"

namespace uiroottest {
namespace {

class HpBarTest : public UiRootTest {
protected:
    void SetUp() override {
        ui = SpawnRoot();
        ASSERT_NE(ui, nullptr);
    }
    // Any scene object can stand for an enemy here, since the tests need only its identity and
    // position.
    engine::GameObject& Enemy(const std::string& name, glm::vec3 position) {
        engine::GameObject& enemy = scene().CreateObject(name);
        enemy.transform().SetLocalPosition(position);
        return enemy;
    }
    // Where a bar over `world` belongs, in canvas pixels.
    glm::vec2 Over(const Item_Hp& bar, glm::vec3 world) {
        // The offset is added in world units before the conversion, so the bar's height over the
        // enemy scales with the camera. HUD covers are not considered, so this is the wanted
        // place, not always the final one.
        return engine::WorldToCanvas(*engine::Camera::Main(scene()), *ui->Canvas(),
                                     world + glm::vec3(0.0f, bar.m_offset, 0.0f));
    }
    static glm::vec2 Placed(const Item_Hp& bar) {
        return bar.gameObject().GetComponent<engine::RectTransform>()->canvasPosition();
    }

    UIManager* ui = nullptr;
};

TEST_F(HpBarTest, OneBarPerTargetUntilItIsReturned) {
    engine::GameObject& a = Enemy("A", glm::vec3(2, -3, 0));
    engine::GameObject& b = Enemy("B", glm::vec3(-1, 1, 0));
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE);

    Item_Hp* first = ui->ShowHP(&a, 0.8f);
    ASSERT_NE(first, nullptr);
    // A second hit on A must update the bar in place: the free count stays one below the pool
    // size, and only the value changes from 0.8 to 0.5.
    Item_Hp* again = ui->ShowHP(&a, 0.5f);
    EXPECT_EQ(again, first) << "the same target keeps its bar";
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE - 1);
    EXPECT_FLOAT_EQ(first->Hp(), 0.5f);
    EXPECT_FLOAT_EQ(first->m_slider->fillAmount, 0.5f);
    EXPECT_EQ(first->TargetInstanceID(), a.GetInstanceID());
    EXPECT_TRUE(first->gameObject().activeSelf());

    Item_Hp* other = ui->ShowHP(&b, 1.0f);
    EXPECT_NE(other, first);
    EXPECT_EQ(ui->ShownHpCount(), 2);

    first->ReturnHP();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(ui->ShownHpCount(), 1);
    // With a pool of five the free count has gone 5, 4, 3 and is now back at 4, as only B still
    // holds a bar.
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE - 1);

    // The key is free again: the next bar for A comes out of the pool.
    Item_Hp* fresh = ui->ShowHP(&a, 0.3f);
    ASSERT_NE(fresh, nullptr);
    // Whether A gets its former bar back is left open; it must only differ from the one B is
    // using.
    EXPECT_NE(fresh, other);
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE - 2);
    EXPECT_EQ(ui->ShownHpCount(), 2);
    EXPECT_FLOAT_EQ(fresh->Hp(), 0.3f);
}

TEST_F(HpBarTest, TheBarIsPlacedOnlyWhenShownAndKeepsItsPlaceOnceTheTargetIsGone) {
    engine::GameObject& enemy = Enemy("Enemy", glm::vec3(2, -3, 0));
    Item_Hp* bar = ui->ShowHP(&enemy, 1.0f);
    ASSERT_NE(bar, nullptr);
    // Worked out before the enemy moves, so the checks after the move compare with the old place.
    const glm::vec2 shownAt = Over(*bar, glm::vec3(2, -3, 0));
    EXPECT_NEAR(Placed(*bar).x, shownAt.x, 1e-3f);
    EXPECT_NEAR(Placed(*bar).y, shownAt.y, 1e-3f);

    enemy.transform().SetLocalPosition(glm::vec3(-2, 0, 0));
    Frames(5);
    EXPECT_NEAR(Placed(*bar).x, shownAt.x, 1e-3f) << "no following between HP changes";
    // Showing the new HP is what places the bar again, this time over the moved enemy.
    ui->ShowHP(&enemy, 0.5f);
    const glm::vec2 movedTo = Over(*bar, glm::vec3(-2, 0, 0));
    EXPECT_NEAR(Placed(*bar).x, movedTo.x, 1e-3f);
    EXPECT_NEAR(Placed(*bar).y, movedTo.y, 1e-3f);

    // Destroyed at once, not at the frame's end, so SetPosition really meets a missing target. It
    // must then leave the bar where it was.
    scene().DestroyImmediate(enemy);
    bar->SetPosition();
    EXPECT_NEAR(Placed(*bar).x, movedTo.x, 1e-3f);
    EXPECT_NEAR(Placed(*bar).y, movedTo.y, 1e-3f);
}

TEST(HpBarPlacement, ABarUnderACoverGoesJustBelowItAndAClearOneStays) {
    // The play HUD's shape: the launch counter in the middle, two buttons
    // stacked on the right; and what lies above the view.
    const engine::UiRect covers[] = {{{422, 310}, {235, 96}},
                                     {{912, 150}, {132, 132}},
                                     {{912, 306}, {132, 132}},
                                     {{-1000, -1000}, {3000, 1000}}};
    const glm::vec2 size{180, 27};
    // Distance from a cover's lower edge to the centre of a bar moved below it: the gap plus half
    // the bar's height, 13.5. The counter ends at 310 + 96 = 406, so a bar under it goes to 406 +
    // below.
    const float below = Item_Hp::COVER_GAP + size.y / 2;
    struct Case {
        const char* what;
        glm::vec2 centre, placed;
    };
    // The bar reaches 90 pixels to each side and 13.5 up and down. At (350, 400) its right edge is
    // 440, past the counter's 422, so it moves; at x = 300 the edge is 390 and it stays. A shared
    // edge without area is no overlap. From (950, 200) it leaves the upper button at 282 but then
    // reaches into the lower one, which starts at 306, so it must move again to below 438.
    const Case cases[] = {
        {"clear of every cover", {300, 700}, {300, 700}},
        {"under the counter", {540, 350}, {540, 406 + below}},
        {"above the view", {540, -120}, {540, below}},
        {"its lower edge under the counter", {540, 300}, {540, 406 + below}},
        {"its corner under the counter's", {350, 400}, {350, 406 + below}},
        {"touching the counter's edge only", {540, 406 + size.y / 2}, {540, 406 + size.y / 2}},
        {"beside the counter", {300, 350}, {300, 350}},
        {"under the upper button, then the lower", {950, 200}, {950, 438 + below}},
    };
    for (const Case& c : cases) {
        const glm::vec2 placed = Item_Hp::ClearOf(c.centre, size, covers);
        EXPECT_NEAR(placed.x, c.placed.x, 1e-3f) << c.what;
        EXPECT_NEAR(placed.y, c.placed.y, 1e-3f) << c.what;
    }
}

TEST_F(HpBarTest, ABarOfAnEnemyUnderTheHudIsShownBelowTheHud) {
    ui->SetPlay();
    // The screens switch at the frame's end, so the HUD and its covers are there only after this
    // step.
    Frames(1);
    const std::vector<engine::UiRect> covers = ui->HudCovers();
    // Without this the loop over the covers could pass by checking nothing.
    ASSERT_FALSE(covers.empty());
    // High on the stage: the bar's place over the enemy lies in the HUD's band.
    const glm::vec3 enemyAt(0.0f, 3.3f, 0.0f);
    Item_Hp* bar = ui->ShowHP(&Enemy("Enemy", enemyAt), 0.5f);
    ASSERT_NE(bar, nullptr);
    const engine::UiRect placed =
        bar->gameObject().GetComponent<engine::RectTransform>()->space().CanvasBounds();
    const glm::vec2 over = Over(*bar, enemyAt);
    // A covered bar moves straight down and keeps its x, so it still lines up with its enemy.
    EXPECT_NEAR(placed.center().x, over.x, 1e-3f);
    EXPECT_GT(placed.center().y, over.y) << "moved down from its place over the enemy";
    for (const engine::UiRect& cover : covers) {
        const engine::UiRect shared = placed.Intersect(cover);
        // Rectangles overlap only if the shared part has both width and height, so one of them at
        // zero or below is enough.
        EXPECT_TRUE(shared.size.x <= 0.0f || shared.size.y <= 0.0f)
            << "under a cover at (" << cover.position.x << ", " << cover.position.y << ")";
    }
    EXPECT_LT(placed.max().y, engine::Input::REFERENCE_HEIGHT);
}

TEST_F(HpBarTest, ThePoolOfFiveGrowsWhenMoreTargetsAreHit) {
    std::vector<Item_Hp*> bars;
    // Each enemy is a separate object and so a separate key; hitting one enemy six times would use
    // a single bar.
    for (int i = 0; i < UIManager::HP_POOL_SIZE + 1; ++i) {
        bars.push_back(ui->ShowHP(&Enemy(fmt::format("E{}", i), glm::vec3(i, 0, 0)), 1.0f));
        ASSERT_NE(bars.back(), nullptr);
    }
    EXPECT_EQ(ui->FreeHpCount(), 0);
    EXPECT_EQ(ui->ShownHpCount(), UIManager::HP_POOL_SIZE + 1);
    for (Item_Hp* bar : bars) bar->ReturnHP();
    // The added bar stays in the pool after its return, which now holds six.
    EXPECT_EQ(ui->FreeHpCount(), UIManager::HP_POOL_SIZE + 1);
    EXPECT_EQ(ui->ShownHpCount(), 0);
}

TEST_F(HpBarTest, BarsAreDrawnUnderTheHudTheResultsAndEveryPopup) {
    Item_Hp* bar = ui->ShowHP(&Enemy("Enemy", glm::vec3(0, 0, 0)), 0.5f);
    ASSERT_NE(bar, nullptr);
    ui->SetPlay();
    Frames(1);
    // Both results up at once, as they never are, so that the walk meets them.
    for (const char* result : {"Canvas/UIPlay/ResultFail", "Canvas/UIPlay/ResultClear"})
        ui->gameObject().Find(result)->SetActive(true);

    std::vector<const engine::GameObject*> drawn;
    engine::WalkCanvas(*ui->Canvas(),
                       [&drawn](const engine::UiNode& node) { drawn.push_back(node.object); });
    // Gives the place in the drawing order, where a lower index is drawn earlier and so lies
    // beneath. An object that was not visited gets the index drawn.size(), which is why the
    // results are checked against the size first.
    const auto drawnAt = [&drawn](const engine::GameObject* object) {
        return std::find(drawn.begin(), drawn.end(), object) - drawn.begin();
    };
    const auto barAt = drawnAt(&bar->gameObject());
    ASSERT_LT(barAt, static_cast<long>(drawn.size())) << "the bar is on the main canvas";
    for (const char* path :
         {"Canvas/UIPlay/Hud", "Canvas/UIPlay/Hud/Exit", "Canvas/UIPlay/Hud/MissileBg",
          "Canvas/UIPlay/ResultFail", "Canvas/UIPlay/ResultClear"}) {
        const engine::GameObject* layer = ui->gameObject().Find(path);
        ASSERT_NE(layer, nullptr) << path;
        const auto layerAt = drawnAt(layer);
        ASSERT_LT(layerAt, static_cast<long>(drawn.size())) << path << " is drawn";
        EXPECT_LT(barAt, layerAt) << "drawn over the bar: " << path;
    }
    // The ads test and error popups and the cover have canvases drawn after the main one.
    const std::vector<engine::Canvas*> canvases = engine::Canvas::InDrawOrder(scene());
    const auto canvasAt = [&canvases](const engine::Canvas* canvas) {
        return std::find(canvases.begin(), canvases.end(), canvas) - canvases.begin();
    };
    for (const char* name : {"CanvasAds", "CanvasCover"}) {
        const auto* popups = ui->gameObject().Find(name)->GetComponent<engine::Canvas>();
        ASSERT_NE(popups, nullptr) << name;
        EXPECT_LT(canvasAt(ui->Canvas()), canvasAt(popups)) << name;
    }
}

}  // namespace
}  // namespace uiroottest
