#pragma once
// One thing wrong with the game's content, and where an author fixes it.

#include <string>

namespace content {

struct ContentProblem {
    // A file and, inside it, the place: "Prefab/Stage/Mode_1/Group_1/Stage_1.json:
    // /children/9/tag", "Table/Table_Stage.csv: line 7". Files under the data folder are named
    // relative to it; others (recorded inputs) as given.
    std::string place;
    std::string message;
};

// A loader's error ("<file>.json: <pointer>: <reason>" or "<file>.json: <reason>")
// as a problem at that place, its reason after `lead`.
ContentProblem ProblemFromError(const std::string& error, const std::string& lead);

}  // namespace content
