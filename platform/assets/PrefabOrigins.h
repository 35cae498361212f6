#pragma once
// Where the pieces of objects built from prefabs were written: the file and
// JSON path of the node that made each object, of the value its tag has and
// of each component and field ("Prefab/Stage/Mode_1/Group_1/Stage_1.json:
// /children/9/tag"). A content check records them while the game builds a
// stage, to point at the place an author has to edit.
//
// Only builds made while a Recording lives are noted; there is one at a time.

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Component;
class GameObject;

class PrefabOrigins {
public:
    class Recording {
    public:
        explicit Recording(PrefabOrigins& origins);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        PrefabOrigins* m_previous;
    };

    // Empty for what no recorded build made.
    std::string Object(const GameObject& object) const;
    // Where its tag was last set; where the object was made when never.
    std::string Tag(const GameObject& object) const;
    std::string OfComponent(const Component& component) const;
    // Where the field was last set; the component's entry when never.
    std::string Field(const Component& component, std::string_view field) const;

    // The builder's notes; nothing happens without a recording.
    static void NoteObject(const GameObject& object, const std::string& where);
    static void NoteTag(const GameObject& object, const std::string& where);
    static void NoteComponent(const Component& component, const std::string& where);
    static void NoteField(const Component& component, const std::string& field,
                          const std::string& where);

private:
    // By instance id, which no later object reuses.
    std::map<int, std::string> m_objects;
    std::map<int, std::string> m_tags;
    std::map<int, std::string> m_components;
    std::map<std::pair<int, std::string>, std::string, std::less<>> m_fields;
};

}  // namespace engine
