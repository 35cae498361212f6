#include "core/content/ContentProblem.h"

namespace content {

ContentProblem ProblemFromError(const std::string& error, const std::string& lead) {
    // Files and JSON pointers never hold ": ", so the first one ends the
    // file and, when a pointer follows, the second ends the pointer.
    const size_t file = error.find(": ");
    if (file == std::string::npos) return {"", lead + error};
    size_t place = file;
    if (error.compare(file + 2, 1, "/") == 0) {
        const size_t pointer = error.find(": ", file + 2);
        if (pointer != std::string::npos) place = pointer;
    }
    return {error.substr(0, place), lead + error.substr(place + 2)};
}

}  // namespace content
