/*
 * Makes folders and files with owner-only modes and turns a failed system call into an error with
 * the path and the system's reason. The mode goes into the creating call itself, so there is no
 * moment with wider access. CreatePrivateFile makes no parents, so CreatePrivateFolders has to
 * come first.
 */
#include "platform/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {
constexpr mode_t FOLDER_MODE = 0700;
constexpr mode_t FILE_MODE = 0600;

Error SystemError(std::string_view what, const std::filesystem::path& path, int code) {
    return Error{std::string(what) + " " + path.string() + ": " + std::strerror(code)};
}
}  // namespace

Status CreatePrivateFolders(const std::filesystem::path& folder) {
    // The standard library creates folders with the umask's mode, so the
    // missing ones are made here one by one, from the top down.
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    // With only /a present, /a/b/c collects c, then b; the reversal puts b first.
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, error);
         p = p.parent_path()) {
        missing.push_back(p);
        // The root is its own parent, so without this the climb would never end.
        if (p == p.parent_path()) break;
    }
    std::reverse(missing.begin(), missing.end());
    for (const std::filesystem::path& p : missing) {
        // EEXIST passes because another process may have just made it; the is_directory check
        // below catches a plain file.
        if (::mkdir(p.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) {
            return SystemError("cannot create folder", p, errno);
        }
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return Error{"not a folder: " + folder.string()};
    }
    return Ok();
}

Status CreatePrivateFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FILE_MODE);
    if (fd >= 0) {
        ::close(fd);
        return Ok();
    }
    if (errno == EEXIST) return Ok();
    return SystemError("cannot create file", file, errno);
}

}  // namespace engine
