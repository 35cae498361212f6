// The screen manager: screens by name, full-screen switches made at the end
// of the frame that asks for them, popups opened and closed at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UIScreenManager.h"

namespace {

using Calls = std::vector<std::string>;

// A screen that records what the manager asks of it.
class RecordingScreen : public UIScreen {
public:
    // Has to point at a log before the manager touches the screen, because the overrides use it
    // unchecked.
    Calls* calls = nullptr;
    std::string label;

    void Init() override { calls->push_back(label + ".Init"); }
    void Show() override {
        // Logged before the base call, so the log holds the order in which the manager asked.
        calls->push_back(label + ".Show");
        UIScreen::Show();
    }
    void Hide() override {
        calls->push_back(label + ".Hide");
        UIScreen::Hide();
    }
};

// Asks for a switch from its Update, once.
class SwitchRequester : public engine::Component {
public:
    UIScreenManager* screens = nullptr;
    std::vector<std::string> targets;

    void Update() override {
        // Every target is asked for within one Update; clearing the list afterwards keeps the next
        // frame from asking again.
        for (const std::string& target : targets) screens->Switch(target);
        targets.clear();
    }
};

// What a handler running after the request sees in the same frame.
class LateObserver : public engine::Component {
public:
    const UIScreen* watched = nullptr;
    std::vector<bool> shownInLateUpdate;

    // LateUpdate runs after the Updates of the same frame, so a switch carried out at once would
    // already show here as a hidden screen.
    void LateUpdate() override { shownInLateUpdate.push_back(watched->IsShown()); }
};

// The log outlives the engine, whose teardown still reports to it.
struct CallLog {
    Calls calls;
};

// Bases are built in the order listed and destroyed in reverse, so with CallLog first the vector
// is still alive while the engine base tears its screens down. As a member of this class it would
// be destroyed before the engine.
class ScreenManagerTest : public CallLog, public enginetest::EngineTest, public ::testing::Test {
protected:
    ScreenManagerTest() {
        screens = scene().CreateObject("UIRoot").AddComponent<UIScreenManager>();
    }

    RecordingScreen& AddScreen(const std::string& name) {
        auto* screen = scene().CreateObject(name).AddComponent<RecordingScreen>();
        // The log and label are set ahead of Register, so a call made on the screen during
        // registration is recorded under its name.
        screen->calls = &calls;
        screen->label = name;
        screens->Register(name, *screen);
        return *screen;
    }
    // Lobby up after its first switch, the calls so far forgotten.
    void StartOnLobby() {
        screens->Switch("Lobby");
        // Switch only notes the request; the frame has to end before Lobby is up, and only then
        // can its calls be cleared.
        Frames(1);
        calls.clear();
    }

    engine::log::Capture capture;
    UIScreenManager* screens = nullptr;
};

TEST_F(ScreenManagerTest, ScreensAreFoundByTheNameTheyWereRegisteredUnderAndWaitHidden) {
    RecordingScreen& lobby = AddScreen("Lobby");
    RecordingScreen& play = AddScreen("Play");
    EXPECT_EQ(screens->Find("Lobby"), &lobby);
    EXPECT_EQ(screens->Find("Play"), &play);
    EXPECT_EQ(screens->Find("Shop"), nullptr);
    EXPECT_FALSE(lobby.IsShown());
    EXPECT_FALSE(play.IsShown());
    // The current name stays empty until a first switch has been made; registering alone selects
    // nothing.
    EXPECT_EQ(screens->Current(), "");

    // A name registered again names the new screen.
    RecordingScreen& other = AddScreen("Other");
    screens->Register("Play", other);
    EXPECT_EQ(screens->Find("Play"), &other);
}

TEST_F(ScreenManagerTest, ASwitchIsMadeAtTheEndOfTheFrameThatAskedForIt) {
    RecordingScreen& lobby = AddScreen("Lobby");
    RecordingScreen& play = AddScreen("Play");
    StartOnLobby();
    ASSERT_TRUE(lobby.IsShown());

    auto* requester = scene().CreateObject("Requester").AddComponent<SwitchRequester>();
    requester->screens = screens;
    auto* observer = scene().CreateObject("Observer").AddComponent<LateObserver>();
    observer->watched = &lobby;
    // The observer may record an entry in this frame too, so its list is cleared to leave just the
    // entry of the frame that asks.
    Frames(1);  // both start
    observer->shownInLateUpdate.clear();

    requester->targets = {"Play"};
    Frames(1);
    // Exactly one entry, and it is true: the request came from Update, yet the later LateUpdate
    // still found the lobby up.
    EXPECT_EQ(observer->shownInLateUpdate, std::vector<bool>{true})
        << "the lobby stays up for the rest of the frame that asked";
    EXPECT_FALSE(lobby.IsShown());
    EXPECT_TRUE(play.IsShown());
    EXPECT_EQ(screens->Current(), "Play");
    // The old screen is hidden before the new one is initialised and shown, so the two are never
    // both asked to be up.
    EXPECT_EQ(calls, (Calls{"Lobby.Hide", "Play.Init", "Play.Show"}));

    calls.clear();
    Frames(2);
    EXPECT_TRUE(calls.empty()) << "a switch is made once";
}

TEST_F(ScreenManagerTest, OfSeveralSwitchesInAFrameTheLastIsMade) {
    AddScreen("Lobby");
    RecordingScreen& play = AddScreen("Play");
    RecordingScreen& baseRoom = AddScreen("BaseRoom");
    StartOnLobby();
    screens->Switch("Play");
    screens->Switch("BaseRoom");
    Frames(1);
    // Play is missing from the log altogether: the second request replaced the first before either
    // was acted on.
    EXPECT_EQ(calls, (Calls{"Lobby.Hide", "BaseRoom.Init", "BaseRoom.Show"}));
    EXPECT_TRUE(baseRoom.IsShown());
    EXPECT_FALSE(play.IsShown());
}

TEST_F(ScreenManagerTest, ASwitchToTheScreenThatIsUpInitialisesItAgain) {
    RecordingScreen& lobby = AddScreen("Lobby");
    StartOnLobby();
    screens->Switch("Lobby");
    Frames(1);
    // There is no Lobby.Hide here: switching to the current screen runs Init and Show again
    // without taking it down first.
    EXPECT_EQ(calls, (Calls{"Lobby.Init", "Lobby.Show"}));
    EXPECT_TRUE(lobby.IsShown());
}

TEST_F(ScreenManagerTest, AnUnknownNameIsLoggedAndChangesNothing) {
    RecordingScreen& lobby = AddScreen("Lobby");
    StartOnLobby();
    screens->Switch("Inventory");
    screens->Open("Shop");
    screens->Close("Settings");
    // Checked before any frame has run, so the three messages must come from the calls themselves,
    // not from the end of the frame.
    EXPECT_TRUE(capture.Contains("UIScreenManager: no screen Inventory to switch to"));
    EXPECT_TRUE(capture.Contains("UIScreenManager: no screen Shop to open"));
    EXPECT_TRUE(capture.Contains("UIScreenManager: no screen Settings to close"));
    Frames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(lobby.IsShown());
    EXPECT_EQ(screens->Current(), "Lobby");

    // An unknown name does not drop a switch asked for before it.
    AddScreen("Play");
    // Drops whatever registering Play recorded.
    calls.clear();
    screens->Switch("Play");
    // The unknown name is turned away when asked for, so Play is still the pending switch when the
    // frame ends.
    screens->Switch("Inventory");
    Frames(1);
    EXPECT_EQ(screens->Current(), "Play");
}

TEST_F(ScreenManagerTest, APopupOpensAtOnceAndGoesWithTheNextSwitch) {
    RecordingScreen& lobby = AddScreen("Lobby");
    AddScreen("Play");
    RecordingScreen& popup = AddScreen("Popup");
    StartOnLobby();

    screens->Open("Popup");
    // No frame runs between Open and this check, nor between Close and its check; only Switch
    // waits.
    EXPECT_TRUE(popup.IsShown());
    EXPECT_TRUE(lobby.IsShown()) << "a popup takes nothing down";
    screens->Close("Popup");
    EXPECT_FALSE(popup.IsShown());

    screens->Open("Popup");
    screens->Switch("Play");
    Frames(1);
    // The switch also closes the popup, although Lobby, not the popup, was the current screen.
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(screens->Current(), "Play");
}

TEST_F(ScreenManagerTest, AScreenRemovedBeforeTheFrameEndsIsNotSwitchedTo) {
    RecordingScreen& lobby = AddScreen("Lobby");
    RecordingScreen& play = AddScreen("Play");
    StartOnLobby();
    screens->Switch("Play");
    // Play is still registered when Switch is called, so the request is accepted. The screen has
    // gone by the end of the frame, where the name is looked up again: the miss is logged and
    // Lobby is left up.
    scene().DestroyImmediate(play.gameObject());
    Frames(1);
    EXPECT_TRUE(lobby.IsShown());
    EXPECT_EQ(screens->Current(), "Lobby");
    EXPECT_TRUE(capture.Contains("UIScreenManager: no screen Play to switch to"));
}

}  // namespace
