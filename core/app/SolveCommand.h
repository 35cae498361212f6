#pragma once
// `glimrath solve --mode M --stage P`: searches for winning inputs of a
// stage and writes the best one (fewest launches, then the earliest result)
// as a replay's input file, which it then plays with `glimrath replay` to
// confirm. It prints the attempts made, the clears found and the stage's
// difficulty; the same --seed gives the same search and file whatever the
// number of workers.

namespace CLI {
class App;
}

namespace app {

struct LaunchOptions;

// Adds the subcommand; when it is given, parsing sets `options.tool`.
void AddSolveCommand(CLI::App& cli, LaunchOptions& options);

}  // namespace app
