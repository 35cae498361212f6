/*
 * Checks asset paths and drops cached assets that only the cache still holds. Neither step needs
 * an asset's type, since the cache stores shared_ptr<void>.
 */
#include "platform/assets/AssetDatabase.h"

#include <filesystem>

namespace engine {

Status AssetDatabase::CheckPath(const std::string& path) {
    const std::filesystem::path asPath(path);
    bool inside = !path.empty() && !asPath.has_root_path() &&
                  path.find('\\') == std::string::npos && path.find('\0') == std::string::npos;
    // Compared part by part, so "a..b" passes while "a/../b" does not.
    for (const auto& part : asPath) inside = inside && part != "..";
    if (inside) return Ok();
    return Error{"\"" + path + "\": an asset path must stay inside the data folder"};
}

AssetDatabase& AssetDatabase::Get() {
    static AssetDatabase database;
    return database;
}

int AssetDatabase::ReleaseUnused() {
    int released = 0;
    // Releasing one asset can release what it held; repeat until stable.
    for (bool again = true; again;) {
        again = false;
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            // A count of 1 is the cache's own reference. If a prefab holds an image that comes
            // earlier in the map, erasing the prefab leaves the image for the next round.
            if (it->second.use_count() == 1) {
                it = m_cache.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

}  // namespace engine
