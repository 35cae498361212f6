/*
 * Scans the entries for a key before each insertion, so a key occurs at most once and an entry
 * keeps its first position.
 */
#include "data/user/OrderedIntMap.h"

std::size_t OrderedIntMap::IndexOf(int key) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].first == key) return i;
    }
    return NONE;
}

const int* OrderedIntMap::Find(int key) const {
    const std::size_t index = IndexOf(key);
    // The pointer reaches into the vector, so a later insertion or Clear can leave it dangling.
    return index == NONE ? nullptr : &m_entries[index].second;
}

void OrderedIntMap::Set(int key, int value) {
    if (const std::size_t index = IndexOf(key); index != NONE) {
        m_entries[index].second = value;
    } else {
        m_entries.emplace_back(key, value);
    }
}

bool OrderedIntMap::Add(int key, int value) {
    if (IndexOf(key) != NONE) return false;
    m_entries.emplace_back(key, value);
    return true;
}
