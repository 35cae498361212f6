#pragma once
// A whole file read into memory at once. Asset files are read whole at
// start-up; copying them through a string stream costs more than parsing
// some of them.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace engine
