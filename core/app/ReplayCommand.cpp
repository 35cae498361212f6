#include "core/app/ReplayCommand.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "core/app/GameApp.h"
#include "data/user/StageStars.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace app {

namespace {


// A fresh save folder for one replay, removed when the replay ends.
class TemporarySave {
public:
    TemporarySave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimrath-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TemporarySave() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TemporarySave(const TemporarySave&) = delete;
    TemporarySave& operator=(const TemporarySave&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

UIPlay* PlayScreen() {
    return UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
}

std::string ResultLine(long long frames) {
    const UIPlay* play = PlayScreen();
    if (!play || !play->IsResultShown()) return "result: none frames=" + std::to_string(frames);
    if (!play->IsClearShown()) return "result: fail frames=" + std::to_string(frames);
    // The stars the clear screen goes on to show.
    const StageManager* stages = StageManager::instance();
    const int stars = stagestars::ClearStars(stages->CurrentModeNo(), stages->MissileCount());
    return "result: clear stars=" + std::to_string(stars) + " frames=" + std::to_string(frames);
}

}  // namespace

bool StageResultShown() {
    const UIPlay* play = PlayScreen();
    return play && play->IsResultShown();
}

int RunReplay(const LaunchOptions& options) {
    LaunchOptions replay = options;
    TemporarySave temporary;
    if (replay.saveDir.empty()) {
        if (temporary.path().empty()) {
            std::cerr << "glimrath: replay could not make a temporary save folder\n";
            return EXIT_FAILURE;
        }
        replay.saveDir = temporary.path();
    }
    // Standard output carries the result line; the log goes to standard error.
    engine::log::Init(*engine::log::ParseLevel(replay.logLevel), replay.saveDir / "glimrath.log");
    // With a screenshot the run goes on to --frames (so the picture can show
    // the result screen after it has opened); the line still names the frame
    // the result first showed.
    long long resultFrame = -1;
    std::string result;
    const bool stopAtResult = !replay.screenshot;
    const int code = RunFrames(
        replay,
        [&](engine::Engine& engine) {
            if (resultFrame < 0 && StageResultShown()) {
                resultFrame = engine.time().frameCount;
                result = ResultLine(resultFrame);
            }
            return stopAtResult && resultFrame >= 0;
        },
        [&](engine::Engine& engine) {
            if (resultFrame < 0) result = ResultLine(engine.time().frameCount);
        });
    if (code != 0) return code;
    std::cout << result << std::endl;
    return 0;
}

}  // namespace app
