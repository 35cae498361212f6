#pragma once
// A fresh folder in the system's temporary folder (a replay's save, a
// content check's saves), removed with everything in it when this goes.

#include <filesystem>
#include <string>

namespace app {

class TemporaryFolder {
public:
    // "<temp>/<prefix>-XXXXXX"; path() is empty when none could be made.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace app
