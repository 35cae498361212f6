#pragma once
// `glimrath check-content`: checks every stage the tables list, in every
// mode, and prints each problem as "<file>: <place>: <what>", then a
// summary; exits 1 when there is any (see core/content/ContentCheck.h for
// the checks).

#include <CLI/CLI.hpp>

#include "game/LaunchOptions.h"

namespace app {

// Adds the subcommand; once parsed it sets `options.tool`.
void AddCheckContentCommand(CLI::App& cli, LaunchOptions& options);

// The folder of recorded winning inputs when --replays is not given:
// "tests/replays" beside the data folder, as in the source tree.
std::filesystem::path DefaultReplaysDir(const std::filesystem::path& dataDir);

}  // namespace app
