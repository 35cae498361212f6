#pragma once
// Assets by path as the game names them ("Prefab/Stage/Mode_1/Group_1/Stage_1",
// "Image/UI/Coin"). Each kind of asset has a loader; loaded assets are shared
// and counted, and released when nothing but the cache holds them.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/base/Expected.h"

namespace engine {

class AssetDatabase {
public:
    static AssetDatabase& Get();

    template <class T>
    using Loader = std::function<Expected<std::shared_ptr<T>>(const std::string& path)>;

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        m_loaders[typeid(T)] = std::any(std::move(loader));
    }

    template <class T>
    Expected<std::shared_ptr<T>> Load(const std::string& path) {
        if (Status s = CheckPath(path); !s) return s.error();
        const Key key{typeid(T), path};
        if (auto it = m_cache.find(key); it != m_cache.end()) {
            return std::static_pointer_cast<T>(it->second);
        }
        auto loader = m_loaders.find(typeid(T));
        if (loader == m_loaders.end()) return Error{"no loader for the asset \"" + path + "\""};
        auto loaded = std::any_cast<const Loader<T>&>(loader->second)(path);
        if (!loaded) return loaded.error();
        m_cache.emplace(key, loaded.value());
        return loaded;
    }

    // Content names assets, so a path is relative and stays inside the data
    // folder: no absolute path, no "..", no backslash to step out with.
    static Status CheckPath(const std::string& path);

    // Drops every asset that nothing outside the cache references.
    int ReleaseUnused();
    int LoadedCount() const { return static_cast<int>(m_cache.size()); }
    void Clear() { m_cache.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::map<std::type_index, std::any> m_loaders;
    std::map<Key, std::shared_ptr<void>> m_cache;
};

}  // namespace engine
