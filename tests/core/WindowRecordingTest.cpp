// A window session recorded with --record replays headless to the same game.
// The session is played in a real window (on an Xvfb of its own) through the
// window's own event queue, while the frames are paced unevenly on purpose:
// some take longer than a display frame, some stall for many. It plays the
// five stages of the first group: stage 1 from its shipped input, "Next",
// stage 2 skipped with an ad, stage 3, stage 4 started again from the play
// screen and then played, stage 5. The headless run of the recording must
// end with the same saved store, and `replay` must find stage 3 in it by its
// mark.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/ClearChainButton.h"
#include "core/SaveProgress.h"
#include "core/app/GameApp.h"
#include "core/app/StageInput.h"
#include "engine/ChildProcess.h"
#include "engine/OwnDisplay.h"
#include "engine/TempFolder.h"
#include "platform/app/Service.h"
#include "platform/input/InputFile.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/Letterbox.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = GLIMRATH_SOURCE_DIR;
// A session that has not got through its script by then is stuck.
constexpr long long MAX_FRAMES = 7200;
// Frames between taps on a result button that does not take presses yet.
constexpr long long TAP_EVERY = 30;

using enginetest::CommandOutput;

std::string Binary(const std::string& arguments) {
    return CommandOutput(std::string("\"") + GLIMRATH_BINARY + "\" " + arguments +
                         " --data-dir \"" + (SOURCE / "assets").string() +
                         "\" --log-level off 2>/dev/null");
}

std::vector<engine::RecordedEvent> ShippedInput(int stage) {
    auto recording = engine::ReadInputFile(SOURCE / "tests" / "replays" / "Mode_1" /
                                           ("Stage_" + std::to_string(stage) + ".json"));
    EXPECT_TRUE(recording) << (recording ? "" : recording.error().message);
    return recording ? recording->events : std::vector<engine::RecordedEvent>{};
}

// Plays the script through SDL's queue as a finger on the touch screen, so
// the window's input reads it as it reads a player's.
class ScriptedSession {
public:
    ScriptedSession() {
        for (int stage : {1, 3, 4, 5}) m_shipped[stage] = ShippedInput(stage);
    }

    // After each game frame: true ends the session.
    bool AfterFrame(engine::Engine& engine) {
        const long long frame = engine.time().frameCount;
        Pace(frame);
        if (frame >= MAX_FRAMES) return true;
        if (m_release) Touch(*std::exchange(m_release, std::nullopt));
        const bool playable = app::StagePlayable();
        // Became playable in this frame: the next frame is the first one
        // that takes input, the frame shipped inputs count from.
        if (playable && !m_playable) {
            m_stage = StageManager::instance()->CurrentStageNo();
            m_playableFrom = frame;
        }
        m_playable = playable;
        const long long sinceStart = frame - m_playableFrom;
        UIPlay* play = UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
        if (!play) return false;
        if (m_stage == 2) {
            // Skipped with the ad the skip button offers.
            if (playable && sinceStart == 60) Tap(*play, "Hud/Skip");
        } else if (m_stage == 4 && !m_retried) {
            // Started again from the play screen before playing it.
            if (playable && sinceStart == 60) {
                Tap(*play, "Hud/RePlay");
                m_retried = true;
            }
        } else if (m_shipped.contains(m_stage)) {
            for (const engine::RecordedEvent& recorded : m_shipped[m_stage]) {
                if (recorded.frame == sinceStart) Touch(recorded.event);
            }
        }
        if (m_stage < 5) TapNext(*play, frame);
        if (play->IsResultShown() && m_stage == 5 && m_endAt < 0) m_endAt = frame + 60;
        return m_endAt >= 0 && frame >= m_endAt;
    }

private:
    // Game frames that take longer than a display frame now and then, and a
    // long stall every few seconds: the window catches up several frames at
    // once then. Game time per frame must not notice.
    static void Pace(long long frame) {
        static constexpr std::array<int, 7> MILLISECONDS = {0, 3, 21, 0, 9, 1, 34};
        int wait = MILLISECONDS[static_cast<size_t>(frame % 7)];
        if (frame % 173 == 0) wait = 180;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }

    // Whichever button of the clear's chain is up.
    void TapNext(const UIPlay& play, long long frame) {
        if (frame % TAP_EVERY != 0) return;
        if (const engine::GameObject* button = ClearChainButton(play)) TapAt(*button);
    }

    // A press now and its release in the next frame, at the widget's centre.
    void Tap(UIPlay& play, const std::string& path) {
        const engine::GameObject* widget = play.gameObject().Find(path);
        ASSERT_NE(widget, nullptr) << path;
        TapAt(*widget);
    }
    void TapAt(const engine::GameObject& widget) {
        ASSERT_NE(engine::CanvasOf(widget), nullptr) << widget.name();
        const glm::vec2 at = TapPoint(widget);
        Touch({engine::PointerEvent::Type::Down, at, 0});
        m_release = engine::PointerEvent{engine::PointerEvent::Type::Up, at, 0};
    }

    void Touch(const engine::PointerEvent& event) {
        auto* video = dynamic_cast<engine::SdlVideo*>(engine::Service<engine::Video>::Get());
        ASSERT_NE(video, nullptr) << "the session runs in a window";
        glm::ivec2 size{0};
        SDL_GetWindowSize(video->window(), &size.x, &size.y);
        const glm::vec2 window = engine::Letterbox::Fit(glm::vec2(size)).ToWindow(event.position);
        SDL_Event finger{};
        finger.type = event.type == engine::PointerEvent::Type::Down   ? SDL_FINGERDOWN
                      : event.type == engine::PointerEvent::Type::Move ? SDL_FINGERMOTION
                                                                       : SDL_FINGERUP;
        finger.tfinger.touchId = 1;
        finger.tfinger.fingerId = event.id;
        finger.tfinger.x = window.x / static_cast<float>(size.x);
        finger.tfinger.y = window.y / static_cast<float>(size.y);
        finger.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&finger), 1) << SDL_GetError();
    }

    std::map<int, std::vector<engine::RecordedEvent>> m_shipped;  // by stage
    bool m_playable = false;
    bool m_retried = false;
    int m_stage = 0;
    long long m_playableFrom = 0;
    long long m_endAt = -1;
    std::optional<engine::PointerEvent> m_release;  // of a tap, in the next frame
};

TEST(WindowRecording, TheHeadlessRunOfAWindowRecordingEndsWithTheSessionsSave) {
    if (!enginetest::OwnDisplay::Available()) GTEST_SKIP() << "no Xvfb";
    const enginetest::TempFolder folder("glimrath-window-recording");
    const fs::path recording = folder / "session.json";
    const fs::path windowSave = folder / "window";
    const fs::path headlessSave = folder / "headless";

    enginetest::ExpectInChild([&] {
        // Alone on its screen: another test's new window would take the focus,
        // and losing it lets go of the finger.
        const enginetest::OwnDisplay display;
        ASSERT_TRUE(display.ready());
        app::LaunchOptions options;
        options.dataDir = SOURCE / "assets";
        options.saveDir = windowSave;
        options.record = recording;
        options.logLevel = "off";
        ScriptedSession script;
        const int code = app::RunFrames(
            options, [&](engine::Engine& engine) { return script.AfterFrame(engine); }, {});
        EXPECT_EQ(code, 0);
    });
    auto recorded = engine::ReadInputFile(recording);
    ASSERT_TRUE(recorded) << recorded.error().message;
    EXPECT_LT(recorded->frames, MAX_FRAMES) << "the script got stuck";
    std::vector<std::string> marks;
    for (const engine::InputMark& mark : recorded->marks) marks.push_back(mark.name);
    EXPECT_EQ(marks,
              (std::vector<std::string>{"Mode_1/Stage_1", "Mode_1/Stage_2", "Mode_1/Stage_3",
                                        "Mode_1/Stage_4", "Mode_1/Stage_4", "Mode_1/Stage_5"}));

    // No --frames: the recording ends the run where the session ended.
    Binary("--headless --input \"" + recording.string() + "\" --save-dir \"" +
           headlessSave.string() + "\"");
    const std::string window = Binary("inspect save --save-dir \"" + windowSave.string() + "\"");
    const std::string headless =
        Binary("inspect save --save-dir \"" + headlessSave.string() + "\"");
    EXPECT_EQ(ProgressOf(headless), ProgressOf(window));
    // The session did what the script meant: a skip (no stars) and four
    // clears with the stars of their shipped inputs, and their gold.
    const auto save = nlohmann::json::parse(window, nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << window;
    EXPECT_EQ(save["stars"].dump(), R"({"1":[[1,3],[2,0],[3,3],[4,2],[5,1]]})");
    EXPECT_GT(save["records"]["GameData"]["gold"].get<int>(), 0);

    // Stage 3 out of the whole session plays as its shipped input does.
    const std::string fromMark =
        Binary("replay --mode 1 --stage 3 --input \"" + recording.string() + "\"");
    const std::string shipped =
        Binary("replay --mode 1 --stage 3 --input \"" +
               (SOURCE / "tests/replays/Mode_1/Stage_3.json").string() + "\"");
    EXPECT_NE(fromMark.find("result: clear stars=3"), std::string::npos) << fromMark;
    EXPECT_EQ(fromMark, shipped);
}

}  // namespace
}  // namespace coretest
