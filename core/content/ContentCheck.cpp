#include "core/content/ContentCheck.h"

#include <algorithm>
#include <string>

#include "core/app/GameRun.h"
#include "core/app/SaveFolder.h"
#include "core/content/AssetReferences.h"
#include "core/content/StageListing.h"
#include "core/content/StagePlayChecks.h"
#include "data/table/TableManager.h"
#include "game/GameMode.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabOrigins.h"
#include "stage/GameManager.h"
#include "stage/StageManager.h"

namespace content {

namespace {

// Start-up reads the tables and sets up the managers within a few frames.
constexpr int MAX_STARTUP_FRAMES = 600;

bool Wanted(const CheckSettings& settings, const ListedStage& stage) {
    return !settings.only ||
           (settings.only->mode == stage.mode && settings.only->stage == stage.position);
}

// The stage's own document, read as the game reads it; none when it does
// not parse (the load tells why).
std::shared_ptr<engine::PrefabAsset> Document(const std::string& path) {
    auto loaded = engine::AssetDatabase::Get().Load<engine::PrefabAsset>(path);
    return loaded ? loaded.value() : nullptr;
}

void Add(CheckReport& report, const std::vector<ContentProblem>& problems) {
    report.problems.insert(report.problems.end(), problems.begin(), problems.end());
}

// The table against the stage assets, and each wanted stage's own
// document; returns the stages to play. Reads assets through the loaders of
// the run that listed them.
std::vector<ListedStage> CheckListing(const StageListing& listing, const CheckSettings& settings,
                                      CheckReport& report) {
    if (!settings.only) Add(report, listing.unlisted);
    std::vector<ListedStage> toPlay;
    bool anyWanted = false;
    for (const ListedStage& stage : listing.stages) {
        if (!Wanted(settings, stage)) continue;
        anyWanted = true;
        if (stage.mode < ModeNo(GameMode::Test) || stage.mode > ModeNo(GameMode::Princess)) {
            report.problems.push_back(
                {stage.listedAt,
                 "mode " + std::to_string(stage.mode) + " is none of the game's modes (1 to 4)"});
            continue;
        }
        if (!stage.built) {
            if (settings.onlyBuilt) {
                ++report.unbuiltRows;
            } else {
                report.problems.push_back(
                    {stage.listedAt, "mode " + std::to_string(stage.mode) + " stage " +
                                         std::to_string(stage.position) + " names " + stage.path +
                                         ".json, which does not exist"});
            }
            continue;
        }
        ++report.stagesChecked;
        // A stage that names what does not exist cannot load: those are the
        // problems to fix first. One that does not parse is played: its load
        // says why.
        if (const auto document = Document(stage.path)) {
            const std::vector<ContentProblem> missing = MissingAssets(*document);
            Add(report, missing);
            if (!missing.empty()) continue;
        }
        toPlay.push_back(stage);
    }
    if (settings.only && !anyWanted) {
        report.problems.push_back({"Table/Table_Stage.csv",
                                   "mode " + std::to_string(settings.only->mode) +
                                       " lists no stage " + std::to_string(settings.only->stage)});
    }
    return toPlay;
}

// Left alone, then from its recorded winning input.
void PlayStage(const app::LaunchOptions& options, const CheckSettings& settings,
               const ListedStage& stage, CheckReport& report) {
    const LeftAloneResult alone = CheckLeftAlone(options, stage);
    Add(report, alone.problems);
    if (!alone.loaded) return;
    const std::filesystem::path input = settings.replays / ("Mode_" + std::to_string(stage.mode)) /
                                        ("Stage_" + std::to_string(stage.position) + ".json");
    if (!std::filesystem::exists(input)) {
        report.problems.push_back({stage.path + ".json", "no recorded winning input: " +
                                                             input.string() + " does not exist"});
        return;
    }
    Add(report, CheckWinningInput(options, stage, input));
}

}  // namespace

CheckReport CheckContent(const app::LaunchOptions& options, const CheckSettings& settings,
                         const std::function<void(int, int)>& progress) {
    CheckReport report;
    std::vector<ListedStage> toPlay;
    // What the game lists comes from its own start-up: the tables, and the
    // test stage count the start-up scene sets.
    {
        const app::SaveFolder save({});
        app::LaunchOptions startup = options;
        startup.headless = true;
        startup.saveDir = save.path();
        engine::PrefabOrigins origins;
        const engine::PrefabOrigins::Recording recording(origins);
        auto run = app::GameRun::Open(startup);
        engine::Status started =
            run ? run.value()->Start(startup.scene) : engine::Status(run.error());
        if (!started) {
            report.problems.push_back(
                ProblemFromError(started.error().message, "the game does not start: "));
            return report;
        }
        const auto loaded = [] {
            return GameManager::IsInstance() && GameManager::instance()->ReadyLoadData();
        };
        for (int frame = 0; frame < MAX_STARTUP_FRAMES && !loaded(); ++frame)
            run.value()->engine().RunFrame();
        if (!loaded()) {
            report.problems.push_back(
                {startup.scene + ".json", "the game does not finish loading its data"});
            return report;
        }
        const StageManager* stages = StageManager::instance();
        const StageListing listing =
            ListStages(*TableManager::instance(), stages->testModeStageCount,
                       origins.Field(*stages, "testModeStageCount"));
        toPlay = CheckListing(listing, settings, report);
    }
    for (const ListedStage& stage : toPlay) {
        if (progress) progress(stage.mode, stage.position);
        PlayStage(options, settings, stage, report);
    }
    return report;
}

}  // namespace content
