// The game binary: the game itself, and the developer tools as subcommands.

#include <variant>

#include "core/app/CommandLine.h"
#include "core/app/GameApp.h"
#include "core/app/InspectCommand.h"
#include "core/app/ReplayCommand.h"

int main(int argc, char** argv) {
    auto parsed = app::ParseCommandLine(argc, argv);
    if (auto* exit = std::get_if<app::ExitNow>(&parsed)) return exit->code;
    const auto& options = std::get<app::LaunchOptions>(parsed);
    if (options.tool) return options.tool(options);
    if (options.inspect) return app::RunInspect(options);
    if (options.replay) return app::RunReplay(options);
    return app::RunGame(options);
}
