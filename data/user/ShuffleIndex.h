#pragma once
// A uniform random order of the positions 0 .. count - 1, drawn from the
// engine's seeded generator so that a run replays the same.

#include <vector>

// Empty when `count` is 0 or less.
std::vector<int> ShuffleIndex(int count);
