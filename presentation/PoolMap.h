#pragma once
// Idle reusable objects by kind, oldest first. Pools only grow; an entry
// whose object was destroyed elsewhere is skipped and forgotten.

#include <algorithm>
#include <map>
#include <vector>

#include "platform/scene/Ref.h"

template <class Key, class T>
class PoolMap {
public:
    // The oldest live entry of `key`, taken out of its pool; none when empty.
    T* Take(Key key) {
        auto pool = m_pools.find(key);
        if (pool == m_pools.end()) return nullptr;
        DropDead(pool->second);
        if (pool->second.empty()) return nullptr;
        T* item = pool->second.front().Get();
        pool->second.erase(pool->second.begin());
        return item;
    }
    // The oldest live entry of `key`, left in its pool.
    T* Peek(Key key) {
        auto pool = m_pools.find(key);
        if (pool == m_pools.end()) return nullptr;
        DropDead(pool->second);
        return pool->second.empty() ? nullptr : pool->second.front().Get();
    }
    // Appends `item`, creating the pool on first use; an entry already there
    // is not added twice, so it cannot be handed out twice.
    void Add(Key key, T& item) {
        auto& pool = m_pools[key];
        const engine::Ref<T> ref(&item);
        if (std::find(pool.begin(), pool.end(), ref) == pool.end()) pool.push_back(ref);
    }
    // Whether `key` has a pool, empty or not.
    bool Has(Key key) const { return m_pools.contains(key); }
    int Count(Key key) const {
        auto pool = m_pools.find(key);
        if (pool == m_pools.end()) return 0;
        return static_cast<int>(
            std::count_if(pool->second.begin(), pool->second.end(),
                          [](const engine::Ref<T>& item) { return static_cast<bool>(item); }));
    }

private:
    static void DropDead(std::vector<engine::Ref<T>>& pool) {
        std::erase_if(pool, [](const engine::Ref<T>& item) { return !item; });
    }

    std::map<Key, std::vector<engine::Ref<T>>> m_pools;
};
