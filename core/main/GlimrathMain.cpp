// The game binary: the game itself, and the developer tools as subcommands.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <variant>

#include "core/app/CommandLine.h"
#include "core/app/GameApp.h"
#include "core/app/InspectCommand.h"
#include "core/app/ReplayCommand.h"

int main(int argc, char** argv) {
    // Game code throws nothing; what escapes comes from a library and ends
    // the run with a message instead of an abort without one.
    try {
        auto parsed = app::ParseCommandLine(argc, argv);
        if (auto* exit = std::get_if<app::ExitNow>(&parsed)) return exit->code;
        const auto& options = std::get<app::LaunchOptions>(parsed);
        if (options.tool) return options.tool(options);
        if (options.inspect) return app::RunInspect(options);
        if (options.replay) return app::RunReplay(options);
        return app::RunGame(options);
    } catch (const std::exception& error) {
        std::cerr << "glimrath: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "glimrath: stopped by an unknown error\n";
    }
    return EXIT_FAILURE;
}
