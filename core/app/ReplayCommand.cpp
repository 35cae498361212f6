#include "core/app/ReplayCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "core/app/GameApp.h"
#include "core/app/SaveFolder.h"
#include "data/user/StageStars.h"
#include "game/GameMode.h"
#include "platform/log/Log.h"
#include "stage/StageManager.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace app {

namespace {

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
    const SaveFolder save(options.saveDir);
    if (save.path().empty()) {
        std::cerr << "glimrath: replay could not make a temporary save folder\n";
        return EXIT_FAILURE;
    }
    replay.saveDir = save.path();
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
