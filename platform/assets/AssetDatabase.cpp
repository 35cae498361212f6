#include "platform/assets/AssetDatabase.h"

namespace engine {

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
