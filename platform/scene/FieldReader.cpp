/*
 * Resolves references for the field traits: paths go through the root's Find, and outside targets
 * through a table of life tokens indexed from 0.
 */
#include "platform/scene/FieldReader.h"

#include "platform/scene/GameObject.h"

namespace engine {

Expected<GameObject*> FieldReader::ResolvePath(const std::string& path) const {
    if (path == ".") return &m_root;
    GameObject* found = m_root.Find(path);
    if (!found) return Error{"no object at path \"" + path + "\""};
    return found;
}

Expected<Object*> FieldReader::ResolveExternal(int index) const {
    if (!m_external || index < 0 || index >= static_cast<int>(m_external->size())) {
        return Error{"reference to an object outside the document"};
    }
    // Null when the target has been destroyed since its token was stored.
    return (*m_external)[static_cast<size_t>(index)]->object;
}

int FieldWriter::AddExternal(const std::shared_ptr<LifeToken>& token) {
    m_external.push_back(token);
    return static_cast<int>(m_external.size()) - 1;
}

}  // namespace engine
