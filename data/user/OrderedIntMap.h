#pragma once
// A map from int to int that keeps its entries in the order they were first
// added: the per-stage maps are saved in that order, and the challenge set
// is shown in it. Replacing a value keeps the entry where it was.

#include <utility>
#include <vector>

class OrderedIntMap {
public:
    using Entry = std::pair<int, int>;

    // The value stored for `key`, or nullptr.
    const int* Find(int key) const;
    bool Contains(int key) const { return Find(key) != nullptr; }
    // Replaces the value in place, or adds the entry at the end.
    void Set(int key, int value);
    // Adds the entry at the end unless `key` is present; whether it did.
    bool Add(int key, int value);
    void Clear() { m_entries.clear(); }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

    bool operator==(const OrderedIntMap&) const = default;

private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    std::size_t IndexOf(int key) const;

    // A mode has a few hundred stages at most, so a scan is fast enough.
    std::vector<Entry> m_entries;
};
