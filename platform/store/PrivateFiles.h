#pragma once
// Files that belong to the player: folders this creates are readable by the
// owner only (0700) and files 0600. What exists already is left as it is.

#include <filesystem>

#include "platform/base/Expected.h"

namespace engine {

// Creates `folder` and the missing folders above it.
Status CreatePrivateFolders(const std::filesystem::path& folder);
// Creates an empty `file` unless it exists; its folder must exist.
Status CreatePrivateFile(const std::filesystem::path& file);

}  // namespace engine
