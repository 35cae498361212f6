/*
 * Keeps the process-wide data folder path in a function-local static, built with its default when
 * first asked for.
 */
#include "platform/assets/DataFolder.h"

#include <utility>

namespace engine {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder = "assets";
    return folder;
}
}  // namespace

const std::filesystem::path& DataFolder() {
    return Folder();
}

void SetDataFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

}  // namespace engine
