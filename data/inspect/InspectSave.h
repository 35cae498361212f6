#pragma once
// The player's saved progress as JSON for the developer tools, read from
// this run's store without starting the game:
//   "keys": every key of the store with its value as stored;
//   "records": the four records by key, decrypted with the build's save key
//     (null when absent, {"error": ...} when they do not decode);
//   "stars", "attempts": per mode (by the number in "ModeInfo_{mode}" and
//     "ModeAttempt_{mode}"), the stage -> value pairs in saved order;
//   "challenge": the challenge set's stage index -> state pairs in order.
// Pair maps are arrays of [key, value] so their order shows; a list that
// does not decode is {"error": ...}.

#include <nlohmann/json.hpp>

nlohmann::json InspectSave();
