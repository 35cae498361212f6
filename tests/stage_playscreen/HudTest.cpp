/*
 * Drives the play screen's controls and in-stage texts and checks what the player would see or be
 * able to press. Speech texts start from a stage built out of JSON: switching its markers on puts
 * entries into the screen's text list, whose positions are then compared in canvas pixels. That
 * canvas is 1080 by 1920 with y running downward, and its middle is the world origin. The exit and
 * replay tests depend on whether a projectile is in flight, so a small helper sets up a player
 * that can launch one and have it removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "presentation/Localization.h"
#include "presentation/LocalizeUIText.h"
#include "presentation/VantoroLocalizeText.h"
#include "stage/Joystick.h"
#include "stage/MissileMovement.h"
#include "stage/Player.h"

namespace playscreentest {
namespace {

using HudTest = PlayScreenTest;

// Places a stage holding text markers and switches them on, as the stage's
// opening does.
engine::GameObject* PlaceMarkedStage(engine::Scene& scene, const char* text) {
    auto root =
        engine::Instantiate(scene, engine::PrefabAsset{"Stage", nlohmann::json::parse(text)});
    if (!root) {
        // Records the failure without leaving the function, as an ASSERT cannot be used where a
        // value is returned; callers check the result for null.
        ADD_FAILURE() << root.error().message;
        return nullptr;
    }
    // Placing the stage alone does not put its texts on the screen; each marker has to be switched
    // on.
    for (auto* marker : (*root)->GetComponentsInChildren<LocalizeUIText>()) marker->ActiveOn();
    return *root;
}

int CountShown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    int shown = 0;
    // An empty reference counts as hidden, and only the object's own flag is asked, not those of
    // its parents.
    for (const auto& object : objects) shown += object && object->activeSelf() ? 1 : 0;
    return shown;
}

TEST_F(HudTest, TheLaunchCounterShowsTheLaunchesAndSizesItsBackground) {
    struct Case {
        const char* name;
        int mode;
        int count;
        int slots;
        float width;
    };
    // The width does not grow evenly: 235 for up to three slots, 320 for four and 380 for five.
    // Challenge is the one row where slots and icons differ, with 3 launches drawn in a single
    // slot.
    const Case cases[] = {
        {"five", 1, 5, 5, 380.0f}, {"four", 1, 4, 4, 320.0f},      {"three", 1, 3, 3, 235.0f},
        {"two", 2, 2, 2, 235.0f},  {"challenge", 3, 3, 1, 235.0f},
    };
    // Taken before the first row, so that every row can show that only the width changes.
    const float height = play->Hud().image_MissileBg->rect().size.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.mode, 1);
        play->SetMissileCount(c.count);
        EXPECT_EQ(CountShown(play->Hud().m_missiles), c.slots);
        EXPECT_EQ(CountShown(play->Hud().m_imgMissiles), c.count);
        EXPECT_FLOAT_EQ(play->Hud().image_MissileBg->rect().size.x, c.width);
        EXPECT_FLOAT_EQ(play->Hud().image_MissileBg->rect().size.y, height);
    }
    // After a launch only the icons follow.
    At(1, 1);
    play->SetMissileCount(3);
    // SetMissileCount lays out slots and icons together, SetMissiles only the icons: 3 and then 2
    // leaves three slots with two icons.
    play->SetMissiles(2);
    EXPECT_EQ(CountShown(play->Hud().m_missiles), 3);
    EXPECT_EQ(CountShown(play->Hud().m_imgMissiles), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(play->Hud().m_imgMissiles[i]->activeSelf()) << "the first icons stay";
}

TEST_F(HudTest, TheStickComesWithItsTextAndOnTheFirstStageItsFingerHint) {
    struct Case {
        const char* name;
        int stageNo;
        bool finger;
    };
    const Case cases[] = {{"first stage", 1, true}, {"later stage", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(1, c.stageNo);
        play->SetDrawJoystick(true);
        EXPECT_TRUE(Shown("Joystick"));
        EXPECT_TRUE(Shown("JoystickText"));
        EXPECT_EQ(Shown("FingerTutorial"), c.finger);
        play->OnJoystickInfo(false);  // a drag hides the hints, the stick stays
        EXPECT_TRUE(Shown("Joystick"));
        EXPECT_FALSE(Shown("JoystickText"));
        EXPECT_FALSE(Shown("FingerTutorial"));
        play->SetDrawJoystick(false);
        EXPECT_FALSE(Shown("Joystick"));
    }
    EXPECT_EQ(play->GetJoystick(), Widget("Joystick").GetComponent<Joystick>());
}

TEST_F(HudTest, TheStickTextSitsBelowTheStickAndGoesForTheRunAtTheFirstLaunch) {
    At(1, 1);
    play->SetDrawJoystick(true);
    ASSERT_TRUE(Shown("JoystickText"));
    // Over the stage it would cover targets; it belongs below the stick.
    const engine::UiRect text = engine::SpaceOf(Widget("JoystickText")).CanvasBounds();
    const engine::UiRect base = engine::SpaceOf(Widget("Joystick/Base")).CanvasBounds();
    const engine::UiRect finger = engine::SpaceOf(Widget("FingerTutorial")).CanvasBounds();
    // With y running downward, position plus size is the lower edge, so the text has to start at
    // or below it.
    EXPECT_GE(text.position.y, base.position.y + base.size.y);
    EXPECT_GE(text.position.y, finger.position.y + finger.size.y);
    EXPECT_LE(text.position.y + text.size.y, 1920.0f);

    // The launch is made on the stage manager and not on the screen, so this also shows that the
    // screen hears of it.
    Stages().UseMissile();
    EXPECT_FALSE(Shown("JoystickText")) << "gone at the launch";
    EXPECT_TRUE(Shown("Joystick"));
    // Later stages and drags of the same run show the stick without it.
    At(1, 2);
    // Switching the stick off and on again repeats what a new stage does; before the launch this
    // would have brought the text along.
    play->SetDrawJoystick(false);
    play->SetDrawJoystick(true);
    EXPECT_FALSE(Shown("JoystickText"));
    // Asking for the hints outright does not bring the text back either, once a launch has been
    // made.
    play->OnJoystickInfo(true);
    EXPECT_FALSE(Shown("JoystickText"));
    EXPECT_TRUE(Shown("Joystick"));
}

TEST_F(HudTest, InitWritesTheScreensWordsInThePlayersLanguage) {
    EXPECT_EQ(Widget("JoystickText/Label").GetComponent<engine::Text>()->text, "Drag to punch!");
    localization::SetDeviceLanguage("Korean");
    // Init is what writes the words, so the language has to be set before it.
    play->Init();
    EXPECT_EQ(Widget("ResultClear/Panel/Title").GetComponent<engine::Text>()->text, "클리어!");
    EXPECT_EQ(Widget("ResultClear/Panel/Continue/Face/Label").GetComponent<engine::Text>()->text,
              "계속하기");
    // The language outlives this test, and others expect English words such as "Help!". A failed
    // EXPECT above does not skip this line.
    localization::SetDeviceLanguage(localization::DEFAULT_LANGUAGE);
}

TEST_F(HudTest, AStagesTextMarkersReachThePlayScreenThroughTheUIRootUntilTheResult) {
    engine::GameObject* root = PlaceMarkedStage(scene(), R"({
      "name": "Stage",
      "children": [
        {"name": "Hostage", "transform": {"position": [0, 2]},
         "components": [{"type": "LocalizeUIText", "textType": "Text_Bubble", "keyword": "HELP"}]},
        {"name": "Enemy", "transform": {"position": [-3, 0]},
         "components": [{"type": "LocalizeUIText", "textType": "Text", "keyword": "ENEMY_TAUNT"}]}]})");
    ASSERT_NE(root, nullptr);
    engine::GameObject& hostage = *root->Find("Hostage");
    // Guards the indexing below. The entries follow the order of the children: 0 is the hostage's
    // bubble, 1 the enemy's plain text.
    ASSERT_EQ(play->SpeechTexts().InGameTextList().size(), 2u);

    // This and the plain entry below refer into the list, so neither may be used after the result
    // has emptied it.
    const auto& bubble = play->SpeechTexts().InGameTextList()[0];
    EXPECT_EQ(bubble->gameObject().parent(), &Widget("InGameTexts"));
    EXPECT_NE(bubble->gameObject().Find("Tail"), nullptr) << "a bubble for Text_Bubble";
    EXPECT_EQ(bubble->gameObject().Find("Text")->GetComponent<engine::Text>()->text, "Help!");
    // The main camera at the origin shows 100 reference pixels a world unit.
    const glm::vec2 bubbleAt =
        bubble->gameObject().GetComponent<engine::RectTransform>()->canvasPosition();
    // World (0, 2) becomes (540 + 0, 960 - 200), that is (540, 760); the enemy at x = -3 comes to
    // 540 - 300 = 240.
    EXPECT_NEAR(bubbleAt.x, 540.0f, 0.5f);
    EXPECT_NEAR(bubbleAt.y, 960.0f - 200.0f, 0.5f);
    const auto& plain = play->SpeechTexts().InGameTextList()[1];
    EXPECT_EQ(plain->gameObject().Find("Tail"), nullptr);
    EXPECT_EQ(plain->gameObject().GetComponent<engine::Text>()->text, "Come at me!");
    EXPECT_NEAR(plain->gameObject().GetComponent<engine::RectTransform>()->canvasPosition().x,
                240.0f, 0.5f);

    hostage.GetComponent<LocalizeUIText>()->ActiveOff();
    EXPECT_FALSE(bubble->gameObject().activeSelf());
    EXPECT_TRUE(plain->gameObject().activeSelf()) << "only the marker's own texts go";

    play->StageResult(false, 0);
    EXPECT_TRUE(play->SpeechTexts().InGameTextList().empty());
    // The list is empty at once, while the text objects get one frame to leave the scene.
    Frames(1);
    EXPECT_EQ(Widget("InGameTexts").childCount(), 0);
}

// Compares strictly, so rectangles that merely touch do not overlap: one ending at x = 100 and one
// starting there are clear of each other.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
           b.min().y < a.max().y;
}

TEST_F(HudTest, ABubbleKeepsOnScreenAndClearOfTheButtonsWithItsTailTowardTheSpeaker) {
    // 100 reference pixels a world unit from the screen's centre: a bubble
    // (560 wide) over x = ±4.5 would reach 230 pixels past the screen's side;
    // high up on the right it would run under the replay and skip buttons,
    // lower down under the item button and its count badge.
    struct Case {
        const char* name;
        glm::vec2 speaker;
        // Out of the tail's reach the tail only leans toward the speaker.
        bool tailOver;
    };
    const Case cases[] = {
        {"right side", {4.5f, 2.0f}, true},
        {"left side", {-4.5f, 2.0f}, true},
        {"under the top right buttons", {2.5f, 6.0f}, true},
        {"under the item button", {2.4f, 3.6f}, true},
        {"top right corner", {3.5f, 6.0f}, false},
    };
    std::vector<engine::UiRect> buttons;
    for (const char* name : {"Hud/Exit", "Hud/RePlay", "Hud/Skip", "Hud/Item"})
        buttons.push_back(engine::SpaceOf(Widget(name)).CanvasBounds());
    for (const char* badge :
         {"Hud/Item/Face/Count", "Hud/Item/Face/Add", "Hud/Item/Face/Unlimited"}) {
        // A hidden badge cannot be covered, so only shown ones are added; four buttons and one
        // badge make the five expected below.
        if (Widget(badge).activeSelf())
            buttons.push_back(engine::SpaceOf(Widget(badge)).CanvasBounds());
    }
    ASSERT_EQ(buttons.size(), 5u) << "one badge on the item button";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bubble of the row before, so that entry 0 is this row's own.
        play->SpeechTexts().RemoveInGameTexts();
        const std::string stage =
            R"({"name": "Stage", "children": [{"name": "Speaker", "transform": {"position": [)" +
            std::to_string(c.speaker.x) + ", " + std::to_string(c.speaker.y) +
            R"(]}, "components": [{"type": "LocalizeUIText", "textType": "Text_Bubble", "keyword": "HELP"}]}]})";
        ASSERT_NE(PlaceMarkedStage(scene(), stage.c_str()), nullptr);
        ASSERT_EQ(play->SpeechTexts().InGameTextList().size(), 1u);
        engine::GameObject& bubble = play->SpeechTexts().InGameTextList()[0]->gameObject();
        const engine::UiRect bounds =
            bubble.GetComponent<engine::RectTransform>()->space().CanvasBounds();
        EXPECT_GE(bounds.min().x, 0.0f);
        EXPECT_LE(bounds.max().x, 1080.0f);
        for (const engine::UiRect& button : buttons) EXPECT_FALSE(Overlap(bounds, button));
        // A speaker at x = -4.5 comes to 90 and one at 4.5 to 990. The tail has to stand there
        // even though the bubble itself is pushed inward to stay between 0 and 1080.
        const float speakerX = 540.0f + 100.0f * c.speaker.x;
        const engine::UiRect tail =
            bubble.Find("Tail")->GetComponent<engine::RectTransform>()->space().CanvasBounds();
        if (c.tailOver) {
            EXPECT_NEAR(tail.center().x, speakerX, 0.5f);
        } else {
            // In the corner the tail cannot reach the speaker at 890, so it is enough that its
            // centre is nearer to that point than the bubble's centre is.
            EXPECT_LT(std::abs(tail.center().x - speakerX), std::abs(bounds.center().x - speakerX));
        }
    }
}

// A character whose head flies out as a projectile, so that a flight can be out.
struct FlyingPlayer {
    explicit FlyingPlayer(engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Player");
        player = object.AddComponent<Player>();
        player->rotateHead = &scene.CreateObject("Head", &object);
        player->launchHead.path = "Test/Head";
        // The asset is filled in from JSON right here, so the launch needs no prefab file behind
        // the path.
        player->launchHead.asset = std::make_shared<engine::PrefabAsset>(engine::PrefabAsset{
            "Test/Head", nlohmann::json::parse(
                             R"({"name": "Head", "components": [{"type": "MissileMovement"}]})")});
        // Two different things share this name: the game manager's is a switch, the player's holds
        // the prefab that is launched.
        GameManager::instance()->launchHead = true;
        GameManager::instance()->SetPlayer(player);
    }
    // True only when the launch was accepted and a projectile is really out; a refused launch ends
    // the check before MissileMove is asked.
    bool Launch() const { return player->LaunchJoystick(0.0f) && player->MissileMove(); }
    void Land(engine::Scene& scene) const {
        // Call this only after a successful Launch, since it goes through the projectile to its
        // object. Removal is immediate, so the buttons can be pressed in the same frame.
        scene.DestroyImmediate(player->MissileMove()->gameObject());
    }

    // The scene owns the player; this struct only points to it and must not outlive the scene.
    Player* player = nullptr;
};

TEST_F(HudTest, ExitAndReplayWaitWhileTheFistFlies) {
    const FlyingPlayer flying(scene());
    ASSERT_TRUE(flying.Launch());
    play->ShowButtonSkipStage(true);
    Press(EXIT);
    Press(REPLAY);
    // An accepted exit switches screens at the end of a frame, so the frames have to pass before
    // "still playing" means anything.
    Frames(2);
    EXPECT_TRUE(play->gameObject().activeSelf()) << "still playing";
    EXPECT_EQ(play->Hud().PlayExitClickCount(), 0);
    EXPECT_FALSE(Stages().IsRetryGameStart());
    EXPECT_FALSE(ui->StageLoading()->activeSelf());

    flying.Land(scene());
    Press(REPLAY);
    EXPECT_TRUE(Stages().IsRetryGameStart());
    // Lets the replay run its course, so that the cover seen after the next press belongs to the
    // exit.
    Seconds(2.0);
    Press(EXIT);
    EXPECT_TRUE(ui->StageLoading()->activeSelf()) << "behind the cover";
    EXPECT_EQ(play->Hud().PlayExitClickCount(), 1);
    Frames(1);  // the screens switch at the frame's end
    EXPECT_FALSE(play->gameObject().activeSelf()) << "the lobby instead";
}

TEST_F(HudTest, ExitsCountTowardTheVisitOnlyOutsideTheTestMode) {
    struct Case {
        const char* name;
        int mode;
        int counted;
        bool abandonSent;
    };
    // The count carries over from row to row, so the order matters: test mode leaves it at 0,
    // eliminate makes it 1 and challenge 2.
    const Case cases[] = {
        {"test mode", 0, 0, false}, {"eliminate", 1, 1, true}, {"challenge", 3, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.mode, 1);
        // The exit of the row before left for the lobby, so the play screen has to be brought back
        // before it can be pressed again.
        ui->SetPlay();
        Frames(1);
        recorded.events.clear();
        Press(EXIT);
        EXPECT_EQ(play->Hud().PlayExitClickCount(), c.counted);
        // Adding both names lets a row pass whichever one its mode reports under, while a report
        // under both would give 2 and fail.
        const int abandoned = recorded.CountPublisher("level abandoned") +
                              recorded.CountPublisher("mission abandoned");
        EXPECT_EQ(abandoned, c.abandonSent ? 1 : 0);
        Seconds(1.0);
    }
}

}  // namespace
}  // namespace playscreentest
