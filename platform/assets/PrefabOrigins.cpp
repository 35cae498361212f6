/*
 * Notes where built pieces were written and answers queries about them. A living Recording points
 * g_recording at one PrefabOrigins, the static Note functions write into that one, and the queries
 * read their own maps by instance id. Noting the same piece again replaces the earlier place.
 */
#include "platform/assets/PrefabOrigins.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// Null while nothing is recorded, which turns the Note functions into no-ops.
PrefabOrigins* g_recording = nullptr;

std::string Lookup(const std::map<int, std::string>& notes, int id) {
    const auto found = notes.find(id);
    return found == notes.end() ? std::string() : found->second;
}

}  // namespace

// Remembers the recording it displaces and the destructor restores it, so nested recordings must
// end in reverse order.
PrefabOrigins::Recording::Recording(PrefabOrigins& origins) : m_previous(g_recording) {
    g_recording = &origins;
}

PrefabOrigins::Recording::~Recording() {
    g_recording = m_previous;
}

std::string PrefabOrigins::Object(const GameObject& object) const {
    return Lookup(m_objects, object.GetInstanceID());
}

// An empty lookup means the tag was never noted, so the object's own origin is returned.
std::string PrefabOrigins::Tag(const GameObject& object) const {
    std::string tag = Lookup(m_tags, object.GetInstanceID());
    return tag.empty() ? Object(object) : tag;
}

std::string PrefabOrigins::OfComponent(const Component& component) const {
    return Lookup(m_components, component.GetInstanceID());
}

std::string PrefabOrigins::Field(const Component& component, std::string_view field) const {
    // The key owns its field name, hence the string made from the view.
    const auto found = m_fields.find(std::make_pair(component.GetInstanceID(), std::string(field)));
    return found == m_fields.end() ? OfComponent(component) : found->second;
}

void PrefabOrigins::NoteObject(const GameObject& object, const std::string& where) {
    if (g_recording) g_recording->m_objects[object.GetInstanceID()] = where;
}

void PrefabOrigins::NoteTag(const GameObject& object, const std::string& where) {
    if (g_recording) g_recording->m_tags[object.GetInstanceID()] = where;
}

void PrefabOrigins::NoteComponent(const Component& component, const std::string& where) {
    if (g_recording) g_recording->m_components[component.GetInstanceID()] = where;
}

void PrefabOrigins::NoteField(const Component& component, const std::string& field,
                              const std::string& where) {
    if (g_recording)
        g_recording->m_fields[std::make_pair(component.GetInstanceID(), field)] = where;
}

}  // namespace engine
