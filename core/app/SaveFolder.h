#pragma once
// The folder a run keeps its save and log in: the one the command line
// named, or, when it named none (a replay, --fresh), a new folder under the
// system's temporary one that goes when the run ends, so the run starts as
// a first launch and leaves the player's own progress alone.

#include <filesystem>

namespace app {

class SaveFolder {
public:
    explicit SaveFolder(std::filesystem::path given);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    // Empty when no temporary folder could be made.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    bool m_temporary = false;
};

}  // namespace app
