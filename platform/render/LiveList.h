#pragma once
// The live members of a kind of component (cameras, drawables), kept as they
// are made and destroyed so drawing does not search the scene for them. Each
// member holds its slot; removal moves the last member into the hole.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    void Add(T* member, size_t& slot) {
        slot = m_members.size();
        m_members.push_back(member);
        m_slots.push_back(&slot);
    }
    void Remove(size_t slot) {
        m_members[slot] = m_members.back();
        m_slots[slot] = m_slots.back();
        *m_slots[slot] = slot;
        m_members.pop_back();
        m_slots.pop_back();
    }
    const std::vector<T*>& members() const { return m_members; }

private:
    std::vector<T*> m_members;
    std::vector<size_t*> m_slots;
};

}  // namespace engine
