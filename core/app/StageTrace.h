#pragma once
// What happened in a stage run, line by line, for `replay --trace` and the
// content checks: the first playable frame, each launch with its frame and
// angle, each press that launched nothing with the reason, each death and
// the result. Frames count from the first playable frame, as an input
// file's do.

#include <map>
#include <string>
#include <vector>

#include "platform/base/Signal.h"

class Enemy;

namespace app {

class StageRun;

class StageTrace {
public:
    struct Line {
        long long frame;  // from the first playable frame; -1 before it
        std::string text;
    };

    // Listens from now on; the run must outlive the trace.
    explicit StageTrace(StageRun& run);

    // Reads the frame just run: call after each StageRun::RunFrame.
    void AfterFrame();

    const std::vector<Line>& lines() const { return m_lines; }
    // "frame F: text".
    static std::string Format(const Line& line);

private:
    long long Frame() const;
    void Add(std::string text);
    void OnLaunch(float angle, const std::string& refusal);
    // Why a press the stick did not take now would be lost.
    std::string UntakenPress() const;

    StageRun& m_run;
    std::vector<Line> m_lines;
    bool m_playableTold = false;
    bool m_resultTold = false;
    bool m_playerDeathTold = false;
    int m_launches = 0;
    int m_pressesTaken = 0;
    // Touches the stick holds, by pointer id: whether one asked for a launch.
    std::map<int, bool> m_stickTouches;
    // Launches asked for in the frame being run.
    int m_launchAsks = 0;
    // Why a press in the next frame would launch nothing, as this one ended.
    std::string m_untaken = "the stage is not playable yet";
    engine::Signal<float>::Connection m_launched;
    engine::Signal<float, const std::string&>::Connection m_refused;
    engine::Signal<>::Connection m_pressed;
    engine::Signal<Enemy&>::Connection m_enemyDied;
};

}  // namespace app
