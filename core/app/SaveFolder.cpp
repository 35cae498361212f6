/*
 * Keeps a given path as it is; an empty one is replaced by a fresh mkdtemp folder, and only such a
 * folder is removed on destruction, errors ignored.
 */
#include "core/app/SaveFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace app {

SaveFolder::SaveFolder(std::filesystem::path given) : m_path(std::move(given)) {
    if (!m_path.empty()) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "glimrath-save-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
        m_temporary = true;
    }
}

SaveFolder::~SaveFolder() {
    std::error_code ignored;
    if (m_temporary) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace app
