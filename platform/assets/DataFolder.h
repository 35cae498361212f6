#pragma once
// The read-only data folder the game's assets are loaded from ("assets/" unless
// the command line names another one).

#include <filesystem>

namespace engine {

const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

}  // namespace engine
