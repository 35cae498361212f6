/*
 * Plays one stage in a GameRun and settles on its outcome. The constructor opens the game, picks
 * the input source and starts the scene; the caller then calls RunFrame repeatedly, and each frame
 * ends with a look for a result screen. The first outcome stands: Fail and TakeResult both leave
 * one already set alone.
 */
#include "core/app/StageRun.h"

#include <utility>

#include "core/app/StageInput.h"
#include "core/app/StageRecorder.h"
#include "data/user/StageStars.h"
#include "game/GameMode.h"
#include "platform/engine/Engine.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace app {

StageRun::StageRun(const LaunchOptions& options, std::vector<engine::RecordedEvent> events)
    : m_options(options) {
    // The game is opened with neither file named, because the input source is put in below;
    // m_options keeps `record` for that choice.
    LaunchOptions open = m_options;
    open.input.reset();
    open.record.reset();
    auto run = GameRun::Open(open);
    // On failure m_run stays null; the Error outcome makes RunFrame return before it would use it.
    if (!run) {
        Fail(run.error().message);
        return;
    }
    m_run = std::move(run.value());
    if (m_options.record) {
        // Someone plays: the frames keep to the wall clock, as in the game.
        m_pacer.emplace(std::make_unique<engine::RealClock>());
        m_run->engine().SetInputSource(
            std::make_unique<StageRecorder>(m_run->video().CreateInputSource(), *m_options.record));
    } else {
        m_run->engine().SetInputSource(
            std::make_unique<StageInput>(std::move(events), StagePlayable));
    }
    // Connected before Start, so a load that fails during start-up still reaches Fail.
    m_loadFailed = StageManager::onStageLoadFailed.Connect(
        [this](const std::string& reason) { Fail(reason); });
    if (engine::Status started = m_run->Start(m_options.scene); !started)
        Fail(started.error().message);
}

StageRun::~StageRun() = default;

long long StageRun::frame() const {
    return m_run ? m_run->engine().time().frameCount : 0;
}

bool StageRun::Playable() const {
    return m_startFrame >= 0;
}

std::optional<long long> StageRun::InputFrame() const {
    if (!Playable()) return std::nullopt;
    return frame() - m_startFrame;
}

void StageRun::RunFrame() {
    if (m_outcome == Outcome::Error || m_closed) return;
    engine::Engine& engine = m_run->engine();
    // The stage's input counts from the frame that begins with the stage
    // playable, as StageInput and StageRecorder read it.
    if (m_startFrame < 0 && StagePlayable()) m_startFrame = frame() + 1;
    // Each call makes one game step. With 3 frames due, three calls step once each and only the
    // last draws; with none due, the loop draws until the clock owes a step.
    if (m_pacer) {
        // A display faster than the game draws between frames.
        while (m_framesDue == 0) {
            m_framesDue = m_pacer->FramesDue();
            if (m_framesDue == 0) engine.Draw(m_pacer->ahead());
        }
        engine.Step();
        if (--m_framesDue == 0) engine.Draw(m_pacer->ahead());
    } else {
        engine.RunFrame();
    }
    // Closing does not return early, so a result that shows in this same frame is still taken
    // below.
    if (m_run->video().closeRequested() || engine.quitRequested() ||
        engine.input().GetKeyDown(engine::Key::Escape)) {
        m_closed = true;
    }
    // Checked once, and only after the data is loaded, since the number of stages in a mode is not
    // known earlier.
    if (!m_addressChecked && GameManager::IsInstance() &&
        GameManager::instance()->ReadyLoadData()) {
        m_addressChecked = true;
        CheckAddress();
    }
    TakeResult();
}

// Needs m_options.replay to be set. Stage 31 of a mode 2 with 30 stages ends the run with "mode 2
// has 30 stages; there is no stage 31".
void StageRun::CheckAddress() {
    const StageAddress& address = *m_options.replay;
    if (address.mode == ModeNo(GameMode::Test) && !GameManager::instance()->IsDebugMode()) {
        Fail("mode 0 holds the test stages, which load in debug mode only (add --debug)");
        return;
    }
    const int count = StageManager::instance()->ModeStageCount(address.mode);
    if (address.stage > count) {
        Fail("mode " + std::to_string(address.mode) + " has " + std::to_string(count) + " stage" +
             (count == 1 ? "" : "s") + "; there is no stage " + std::to_string(address.stage));
    }
}

void StageRun::TakeResult() {
    const UIPlay* play = UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
    // The result screen stays up in later frames; without the first test each of them would move
    // m_endFrame on.
    if (m_outcome != Outcome::None || !play || !play->IsResultShown()) return;
    m_endFrame = frame();
    if (!play->IsClearShown()) {
        m_outcome = Outcome::Fail;
        return;
    }
    m_outcome = Outcome::Clear;
    // The stars the clear screen goes on to show.
    const StageManager* stages = StageManager::instance();
    m_stars = stagestars::ClearStars(stages->CurrentModeNo(), stages->MissileCount());
}

void StageRun::Fail(std::string reason) {
    // A failure reported after a result, or after an earlier failure, changes nothing.
    if (m_outcome != Outcome::None) return;
    m_outcome = Outcome::Error;
    m_error = std::move(reason);
    m_endFrame = frame();
}

std::string StageRun::Result() const {
    switch (m_outcome) {
        case Outcome::Clear:
            return "clear stars=" + std::to_string(m_stars);
        case Outcome::Fail:
            return "fail";
        case Outcome::Error:
            return "error " + m_error;
        case Outcome::None:
            break;
    }
    return "none";
}

std::string StageRun::ResultLine() const {
    if (m_outcome == Outcome::Error) return "result: " + Result();
    return "result: " + Result() + " frames=" + std::to_string(endFrame());
}

}  // namespace app
