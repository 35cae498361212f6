/*
 * mkdtemp fills in the pattern in place, so m_path is set only on success; the destructor skips an
 * empty path and ignores removal errors.
 */
#include "core/app/TemporaryFolder.h"

#include <stdlib.h>

#include <system_error>

namespace app {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

}  // namespace app
