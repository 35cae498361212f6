#pragma once
// Where the player's own files live (save database, log, the services'
// records): "$XDG_DATA_HOME/glimrath", else "$HOME/.local/share/glimrath".

#include <filesystem>

namespace engine {

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask. Without HOME the
// path is relative to the working folder. The folder is not created here.
std::filesystem::path UserDataDir();

}  // namespace engine
