/*
 * Picks the player's data folder from the environment on each call, touching no disk.
 */
#include "platform/store/UserDataDir.h"

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* APP_FOLDER = "glimrath";

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}
}  // namespace

std::filesystem::path UserDataDir() {
    // An unset or empty variable gives an empty path, which is not absolute, so it falls through
    // to HOME.
    if (const std::filesystem::path xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg / APP_FOLDER;
    }
    return FromEnvironment("HOME") / ".local" / "share" / APP_FOLDER;
}

}  // namespace engine
