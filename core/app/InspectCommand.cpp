#include "core/app/InspectCommand.h"

#include <filesystem>
#include <iostream>

#include "core/app/GameRun.h"
#include "core/app/InspectServices.h"
#include "data/inspect/InspectSave.h"
#include "data/inspect/InspectTables.h"
#include "data/table/TableManager.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentReference.h"

namespace app {

namespace {
// As for any other nonsense on the command line.
constexpr int NO_SAVE = 2;
}  // namespace

int RunInspect(const LaunchOptions& options) {
    // Standard output carries the JSON; the log keeps to standard error.
    engine::log::Init(engine::log::Level::Warning, {});
    if (*options.inspect == "analytics") {
        std::cout << InspectAnalytics(options.saveDir, options.inspectService, options.inspectEvent)
                         .dump(2)
                  << "\n";
        return 0;
    }
    // Looking never makes a save: a folder without one is named, not created.
    const bool readsProgress = *options.inspect == "save" || *options.inspect == "notifications";
    if (readsProgress && !std::filesystem::is_regular_file(options.saveDir / "glimrath.db")) {
        std::cerr << "glimrath: no saved progress in " << options.saveDir.string()
                  << " (no glimrath.db there)\n";
        return NO_SAVE;
    }
    if (*options.inspect == "notifications") {
        const auto schedule = InspectNotifications(options.saveDir);
        if (!schedule) engine::log::Error(schedule.error().message);
        if (schedule) std::cout << schedule->dump(2) << "\n";
        return schedule ? 0 : 1;
    }
    // The component reference needs the registry only, not a run.
    if (*options.inspect == "components") {
        std::cout << engine::DescribeComponentTypes().dump(2) << "\n";
        return 0;
    }
    LaunchOptions headless = options;
    headless.headless = true;
    // The tables need no progress: they are read without touching the save.
    headless.progressInMemory = *options.inspect == "tables";
    auto run = GameRun::Open(headless);
    if (!run) {
        engine::log::Error(run.error().message);
        return 1;
    }
    TableManager* tables = TableManager::instance();
    bool loaded = false;
    tables->LoadGameTable([&loaded] { loaded = true; });
    if (!loaded) {
        engine::log::Error("inspect: the tables did not finish loading");
        return 1;
    }
    const nlohmann::json out =
        *options.inspect == "tables" ? InspectTables(*tables) : InspectSave();
    std::cout << out.dump(2) << "\n";
    return 0;
}

}  // namespace app
