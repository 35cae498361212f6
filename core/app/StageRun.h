#pragma once
// One stage played from start-up as `replay` plays it: the game starts
// straight into stage P of mode M on a save of the caller's choosing, its
// input comes from recorded events whose frames count from the stage's
// first playable frame, and the run tells what became of it: the stage did
// not load (or the address names none), a result showed, or nothing yet.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/GameRun.h"
#include "game/LaunchOptions.h"
#include "platform/base/Expected.h"
#include "platform/base/Signal.h"
#include "platform/input/InputFile.h"
#include "platform/time/FramePacer.h"

namespace app {

class StageRun {
public:
    enum class Outcome { None, Clear, Fail, Error };

    // `options.replay` names the stage; `options.input` is not read (the
    // events are given, counted from the stage's first playable frame). With
    // `options.record` the input comes from the window instead and is
    // recorded to that file as a window session is (StageRecorder). A run
    // that cannot start ends at once in an error.
    StageRun(const LaunchOptions& options, std::vector<engine::RecordedEvent> events);
    ~StageRun();
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    // Runs on after a result (the result screen goes on), not after an
    // error or a closed window.
    void RunFrame();
    // A result shows, the stage did not load, or the window was closed.
    bool Ended() const { return m_outcome != Outcome::None || m_closed; }
    // The window was closed or Escape pressed.
    bool Closed() const { return m_closed; }

    Outcome outcome() const { return m_outcome; }
    // Why the run ended in an error.
    const std::string& error() const { return m_error; }
    // The stars of a clear.
    int stars() const { return m_stars; }
    // Frames run since start-up.
    long long frame() const;
    // The frame the result (or the error) came in, else the frame run last.
    long long endFrame() const { return m_endFrame >= 0 ? m_endFrame : frame(); }
    bool Playable() const;
    // Frames since the first playable frame (the input's own count); none
    // before it.
    std::optional<long long> InputFrame() const;
    // "clear stars=S", "fail", "none" or "error <reason>".
    std::string Result() const;
    // "result: clear stars=S frames=F", "result: fail frames=F",
    // "result: none frames=F" or "result: error <reason>".
    std::string ResultLine() const;

    // The game run, while it started.
    GameRun* game() { return m_run.get(); }
    const GameRun* game() const { return m_run.get(); }

private:
    void Fail(std::string reason);
    // Once the tables are read: the address must name a stage of the mode.
    void CheckAddress();
    void TakeResult();

    LaunchOptions m_options;
    std::unique_ptr<GameRun> m_run;
    // The run frame of the first playable frame, -1 before it.
    long long m_startFrame = -1;
    // Paces the frames of a stage played by hand (--record).
    std::optional<engine::FramePacer> m_pacer;
    int m_framesDue = 0;
    engine::Signal<const std::string&>::Connection m_loadFailed;
    bool m_addressChecked = false;
    bool m_closed = false;
    Outcome m_outcome = Outcome::None;
    std::string m_error;
    int m_stars = 0;
    long long m_endFrame = -1;
};

}  // namespace app
