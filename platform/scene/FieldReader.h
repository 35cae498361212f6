#pragma once
// What reading and writing a field needs beyond the value: where references
// to other objects point, and where assets come from.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Expected.h"
#include "platform/scene/Object.h"

namespace engine {

class GameObject;

class FieldReader {
public:
    // `root` is the object that paths in this document are relative to;
    // `external` holds the targets outside a copied tree (see FieldWriter).
    FieldReader(GameObject& root, const std::vector<std::shared_ptr<LifeToken>>* external)
        : m_root(root), m_external(external) {}

    // "." is the root itself; "A/B" a path of child names below it.
    Expected<GameObject*> ResolvePath(const std::string& path) const;
    Expected<Object*> ResolveExternal(int index) const;

private:
    GameObject& m_root;
    const std::vector<std::shared_ptr<LifeToken>>* m_external;
};

// Writes references inside the tree being copied as paths, and references
// that leave it as indexes into a table of targets, so a copy points at the
// same outside objects as its original.
class FieldWriter {
public:
    explicit FieldWriter(const GameObject& root) : m_root(root) {}

    const GameObject& root() const { return m_root; }
    int AddExternal(const std::shared_ptr<LifeToken>& token);
    std::vector<std::shared_ptr<LifeToken>>& external() { return m_external; }

private:
    const GameObject& m_root;
    std::vector<std::shared_ptr<LifeToken>> m_external;
};

}  // namespace engine
