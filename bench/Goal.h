// The speed and memory goals the game is held to, and the figures the
// benchmarks measure against them. A benchmark reports its figure for a goal
// (several times when it repeats: the summary takes the median); after every
// benchmark has run, the summary prints one row per goal and subject, with
// "not measured" for a goal no benchmark reported in this run (filtered out,
// or no display for a window bench).

#pragma once

#include <string>

namespace bench {

// Every goal has a key the benchmarks report under; the table of goals,
// their limits and which side of the limit meets them is in Goal.cpp.
// `subject` tells rows of one goal apart (a stage's address, a scene).
void ReportGoal(const std::string& key, const std::string& subject, double figure);

// Prints the summary of every goal and returns how many reported rows missed.
int PrintGoalSummary();

}  // namespace bench
