#include "core/app/ReplayCommand.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "core/app/SaveFolder.h"
#include "core/app/StageInput.h"
#include "core/app/StageRun.h"
#include "core/app/StageTrace.h"
#include "platform/app/Service.h"
#include "platform/input/InputFile.h"
#include "platform/log/Log.h"
#include "platform/video/Video.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

namespace app {

namespace {

constexpr int FAILED = 1;

// Where the picture of `frame` goes: the path itself for a single frame,
// "frame_F.png" in the folder for several.
std::filesystem::path PicturePath(const LaunchOptions& options, long long frame) {
    if (options.screenshotAt.size() == 1) return *options.screenshot;
    return *options.screenshot / ("frame_" + std::to_string(frame) + ".png");
}

int Error(const std::string& reason) {
    std::cout << "result: error " << reason << std::endl;
    return FAILED;
}

}  // namespace

bool StageResultShown() {
    const UIPlay* play = UIManager::IsInstance() ? UIManager::instance()->UiPlay() : nullptr;
    return play && play->IsResultShown();
}

int RunReplay(const LaunchOptions& options) {
    LaunchOptions replay = options;
    const SaveFolder save(options.saveDir);
    if (save.path().empty()) return Error("no temporary save folder could be made");
    replay.saveDir = save.path();
    // A temporary save goes with its folder when the run ends: its progress
    // is kept in memory, without the disk syncs a player's save needs.
    if (options.saveDir.empty()) replay.progressInMemory = true;
    // Standard output carries the trace and the result line; the log goes to
    // standard error.
    engine::log::Init(*engine::log::ParseLevel(replay.logLevel), replay.saveDir / "glimrath.log");
    std::vector<engine::RecordedEvent> events;
    if (replay.input) {
        auto read = engine::ReadInputFile(*replay.input);
        if (!read) return Error(read.error().message);
        auto stage = StageEvents(read.value(), replay.replay->mode, replay.replay->stage);
        if (!stage) return Error(replay.input->string() + ": " + stage.error().message);
        events = std::move(stage.value());
    }
    std::set<long long> pictures(replay.screenshotAt.begin(), replay.screenshotAt.end());
    if (pictures.size() > 1) {
        std::error_code made;
        std::filesystem::create_directories(*replay.screenshot, made);
        if (made) return Error(replay.screenshot->string() + ": " + made.message());
    }

    StageRun run(replay, std::move(events));
    std::optional<StageTrace> trace;
    if (replay.trace) trace.emplace(run);
    size_t told = 0;
    bool pictureFailed = false;
    // The run stops at the result, or goes on to the last picture (which may
    // show the result screen).
    while (run.frame() < replay.frames) {
        run.RunFrame();
        if (trace) {
            trace->AfterFrame();
            for (; told < trace->lines().size(); ++told)
                std::cout << StageTrace::Format(trace->lines()[told]) << "\n";
        }
        const std::optional<long long> frame = run.InputFrame();
        if (frame && pictures.erase(*frame)) {
            engine::Video* video = engine::Service<engine::Video>::Get();
            const engine::Status saved =
                video ? video->SaveScreenshot(PicturePath(replay, *frame))
                      : engine::Status(engine::Error{"no video to take pictures with"});
            if (!saved) {
                engine::log::Error(saved.error().message);
                pictureFailed = true;
            }
        }
        if (run.outcome() == StageRun::Outcome::Error || run.Closed()) break;
        if (run.Ended() && pictures.empty()) break;
    }
    for (const long long frame : pictures) {
        engine::log::Error("replay: the run ended before frame " + std::to_string(frame) +
                           "; no picture of it");
        pictureFailed = true;
    }
    std::cout << run.ResultLine() << std::endl;
    return run.outcome() == StageRun::Outcome::Error || pictureFailed ? FAILED : 0;
}

}  // namespace app
