/*
 * Renames a damaged database to a free name beside it and takes its log along. The main file goes
 * first, so if that rename fails, the log and the index have not been touched either.
 */
#include "platform/store/DamagedFile.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace engine {

namespace {
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}
}  // namespace

Expected<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file) {
    const std::string stamp = fmt::format(
        "{:%Y%m%d-%H%M%S}",
        fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
    std::error_code error;
    std::filesystem::path aside = WithSuffix(file, ".damaged-" + stamp);
    // A second file damaged within the same second gets "-2", the next "-3". symlink_status does
    // not follow links, so a link that leads nowhere still counts as a taken name.
    for (int n = 2; std::filesystem::symlink_status(aside, error).type() !=
                    std::filesystem::file_type::not_found;
         ++n) {
        aside = WithSuffix(file, fmt::format(".damaged-{}-{}", stamp, n));
    }
    std::filesystem::rename(file, aside, error);
    if (error) return Error{"cannot move " + file.string() + " aside: " + error.message()};
    // The log holds commits the damaged file may still need; it goes with it.
    const std::filesystem::path wal = WithSuffix(file, "-wal");
    if (std::filesystem::exists(wal, error)) {
        // The log is named after the copy, because SQLite looks for it under the database's own
        // name plus "-wal".
        std::filesystem::rename(wal, WithSuffix(aside, "-wal"), error);
        if (error) return Error{"cannot move " + wal.string() + " aside: " + error.message()};
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), error);
    return aside;
}

}  // namespace engine
