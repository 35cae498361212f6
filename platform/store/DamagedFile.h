#pragma once
// A damaged save is never written over: it is moved aside under a name of
// its own, bytes intact, so the game can start fresh and the old file can
// still be looked at (or salvaged) by hand.

#include <filesystem>

#include "platform/base/Expected.h"

namespace engine {

// Renames `file` (a file or whatever stands in its place) to
// "<file>.damaged-<UTC date and time>[-N]" beside it, and its write-ahead log
// with it; the shared-memory index, rebuilt from the log, is removed. Gives
// the new name.
Expected<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file);

}  // namespace engine
