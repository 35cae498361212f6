/*
 * Turns prefab JSON into live object trees, and live trees back into JSON. Every Instantiate
 * overload ends in Build, which works in two passes: a Builder creates the objects and attaches
 * their components while queuing the component fields, then reads that queue. The tree is
 * activated after both passes succeed and a given placement is set; a failure in either pass
 * destroys the partial tree and returns the error. Copying a live object takes the same road,
 * since Serialize writes a document that Build reads back together with the writer's external
 * references.
 */
#include "platform/assets/Prefab.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/DataFolder.h"
#include "platform/assets/PrefabOrigins.h"
#include "platform/scene/Field.h"
#include "platform/scene/Scene.h"
#include "platform/util/FileText.h"

namespace engine {

Expected<std::shared_ptr<PrefabAsset>> LoadPrefabFile(const std::string& path) {
    const std::filesystem::path file = DataFolder() / (path + ".json");
    const std::optional<std::string> text = ReadFileText(file);
    if (!text) return Error{path + ".json: no such prefab file"};
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into an Error.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) return Error{path + ".json: not valid JSON"};
    if (!document.is_object()) return Error{path + ".json: the document must be an object"};
    return std::make_shared<PrefabAsset>(PrefabAsset{path, std::move(document)});
}

bool PrefabFileExists(const std::string& path) {
    // The error_code overload makes a failing file system query answer false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(DataFolder() / (path + ".json"), error);
}

void RegisterPrefabLoader() {
    AssetDatabase::Get().RegisterLoader<PrefabAsset>(LoadPrefabFile);
}

namespace {

using nlohmann::json;
using External = std::vector<std::shared_ptr<LifeToken>>;

// Fields are read after the whole tree exists, so references can point
// anywhere in it, and overrides are read after the values they override.
struct PendingFields {
    Component* component;
    // Points into the parsed document and copies nothing, so that JSON has to stay alive and
    // unchanged until ReadPendingFields is done.
    const json* fields;
    // Where reference paths start: the root of the document that wrote these fields. For an
    // override this is the outer document's root, not the root of the instance being changed.
    GameObject* root;
    std::string where;  // file and JSON path, for errors
};

// Serves one build. Call BuildDocument first, and ReadPendingFields only if it succeeded: on
// failure the objects are destroyed while m_pending still holds pointers to their components.
class Builder {
public:
    Builder(Scene& scene, const External* external) : m_scene(scene), m_external(external) {}

    Expected<GameObject*> BuildDocument(const json& node, const std::string& file,
                                        GameObject* parent) {
        GameObject* root = nullptr;
        if (Status s = BuildNode(node, file, "", parent, nullptr, root); !s) {
            // BuildNode sets root as soon as the first object exists, so an error deep in the tree
            // still finds the partial tree to remove. It is null when the top node was refused
            // before anything was created.
            if (root) m_scene.DestroyImmediate(*root);
            return s.error();
        }
        return root;
    }

    // Works through the queue in the order it was filled, and a later entry for the same field
    // wins. If a prefab gives "speed" 90 and an instance overrides it with 120, the field is read
    // twice and ends at 120.
    Status ReadPendingFields() {
        for (const PendingFields& p : m_pending) {
            // Looked up by the runtime type of the component, because an override entry is keyed
            // by type name and need not carry a "type" of its own.
            const ComponentType* type = TypeRegistry::Get().Find(typeid(*p.component));
            FieldReader reader(*p.root, m_external);
            for (const auto& [name, value] : p.fields->items()) {
                // AddComponents has already used this key to choose the class; without the skip it
                // would be refused as an unknown field.
                if (name == "type") continue;
                // This is a property of Component itself and not a registered field, so it is
                // handled before FindField is asked.
                if (name == "enabled") {
                    if (!value.is_boolean())
                        return Fail(p.where + "/enabled", "expected true or false");
                    p.component->SetEnabled(value.get<bool>());
                    PrefabOrigins::NoteField(*p.component, name, p.where + "/" + name);
                    continue;
                }
                const FieldInfo* field = type->FindField(name);
                if (!field) return Fail(p.where + "/" + name, "unknown field of " + type->name);
                if (Status s = field->read(*p.component, value, reader); !s) {
                    return Fail(p.where + "/" + name, s.error().message);
                }
                // Noted after a successful read, so an override replaces the earlier note and the
                // origin names the place whose value is in force.
                PrefabOrigins::NoteField(*p.component, name, p.where + "/" + name);
            }
        }
        return Ok();
    }

private:
    static Status Fail(const std::string& where, const std::string& message) {
        return Error{where + ": " + message};
    }
    // An empty pointer is the document root and is shown as "/". For file "Prefab/Startup", the
    // pointer "/children/0" gives "Prefab/Startup.json: /children/0".
    static std::string Where(const std::string& file, const std::string& pointer) {
        return file + ".json: " + (pointer.empty() ? "/" : pointer);
    }

    // Builds one node and, by recursion, its children. A null docRoot marks the top node of a
    // document, whose object then becomes the reference root for everything below it in that file.
    Status BuildNode(const json& node, const std::string& file, const std::string& pointer,
                     GameObject* parent, GameObject* docRoot, GameObject*& out) {
        if (!node.is_object()) return Fail(Where(file, pointer), "expected an object");
        if (node.contains("prefab"))
            return BuildInstance(node, file, pointer, parent, docRoot, out);

        // The name is needed before the loop because CreateObject takes it. The loop meets the key
        // again and sets the same name once more, which keeps "name" from being refused as
        // unknown.
        const auto name = node.find("name");
        if (name != node.end() && !name->is_string())
            return Fail(Where(file, pointer + "/name"), "expected a text");
        GameObject& object = m_scene.CreateObject(
            name != node.end() ? name->get<std::string>() : std::string("GameObject"), parent);
        // Set before any later step can fail, so that the caller can clean up.
        out = &object;
        PrefabOrigins::NoteObject(object, Where(file, pointer));
        GameObject* root = docRoot ? docRoot : &object;
        // nlohmann::json keeps object keys sorted, so they come alphabetically and not as written
        // in the file: "children" before "components", and both before "transform". Children's
        // components are therefore queued ahead of the parent's.
        for (const auto& [key, value] : node.items()) {
            const std::string at = pointer + "/" + key;
            if (key == "components") {
                if (Status s = AddComponents(object, value, file, at, root); !s) return s;
            } else if (key == "children") {
                if (!value.is_array()) return Fail(Where(file, at), "expected an array");
                for (size_t i = 0; i < value.size(); ++i) {
                    GameObject* child = nullptr;
                    const std::string childAt = at + "/" + std::to_string(i);
                    if (Status s = BuildNode(value[i], file, childAt, &object, root, child); !s)
                        return s;
                }
            } else if (Status s = ApplyProperty(object, key, value, Where(file, at)); !s) {
                return s;
            }
        }
        return Ok();
    }

    // Builds the named prefab as a document of its own, then lays this node's keys over the
    // result. The object comes back through out, so an instance may also be the top node of a
    // document.
    Status BuildInstance(const json& node, const std::string& file, const std::string& pointer,
                         GameObject* parent, GameObject* docRoot, GameObject*& out) {
        const std::string where = Where(file, pointer + "/prefab");
        if (!node["prefab"].is_string()) return Fail(where, "expected a prefab path");
        const std::string path = node["prefab"].get<std::string>();
        // m_open is the chain of nested prefabs being built now. The outermost file is not on it:
        // if A holds B and B holds A, the chain grows to [B], then [B, A], and the second B is
        // refused. Without this check such files would recurse without end.
        for (const std::string& open : m_open) {
            if (open == path) return Fail(where, "prefab \"" + path + "\" contains itself");
        }
        auto prefab = AssetDatabase::Get().Load<PrefabAsset>(path);
        if (!prefab) return Fail(where, prefab.error().message);
        m_open.push_back(path);
        // The null docRoot makes references written inside the prefab start at the prefab's own
        // root.
        Status built = BuildNode(prefab.value()->document, path, "", parent, nullptr, out);
        // Taken off before the result is checked, on success and failure alike, so the same prefab
        // can be used again by a sibling.
        m_open.pop_back();
        if (!built) return built;
        // The instance is placed, named and changed where it is written.
        PrefabOrigins::NoteObject(*out, Where(file, pointer));

        // An instance that is itself the top node of a document has no outer root, so its own
        // object serves as one.
        GameObject* outerRoot = docRoot ? docRoot : out;
        // The sorted key order matters here: "children" and "components" come before "overrides",
        // so overrides can also reach what this same node adds to the instance.
        for (const auto& [key, value] : node.items()) {
            const std::string at = pointer + "/" + key;
            if (key == "prefab") continue;
            if (key == "overrides") {
                if (Status s = ApplyOverrides(*out, value, file, at, outerRoot); !s) return s;
            } else if (key == "components") {
                if (Status s = AddComponents(*out, value, file, at, outerRoot); !s) return s;
            } else if (key == "children") {
                if (!value.is_array()) return Fail(Where(file, at), "expected an array");
                for (size_t i = 0; i < value.size(); ++i) {
                    GameObject* child = nullptr;
                    const std::string childAt = at + "/" + std::to_string(i);
                    if (Status s = BuildNode(value[i], file, childAt, out, outerRoot, child); !s)
                        return s;
                }
            } else if (Status s = ApplyProperty(*out, key, value, Where(file, at)); !s) {
                return s;
            }
        }
        return Ok();
    }

    // Each key is an object path from the instance, with "" or "." for the instance itself. Plain
    // properties change at once, while component fields are queued behind the values they replace.
    Status ApplyOverrides(GameObject& instance, const json& overrides, const std::string& file,
                          const std::string& pointer, GameObject* refRoot) {
        if (!overrides.is_object()) return Fail(Where(file, pointer), "expected an object");
        for (const auto& [path, changes] : overrides.items()) {
            const std::string at = pointer + "/" + path;
            // Paths are resolved against the tree as it stands now, so the target has to exist
            // already; a path that finds nothing is an error and is not skipped.
            GameObject* target = path.empty() || path == "." ? &instance : instance.Find(path);
            if (!target) return Fail(Where(file, at), "no object at that path in the instance");
            if (!changes.is_object()) return Fail(Where(file, at), "expected an object");
            for (const auto& [key, value] : changes.items()) {
                const std::string keyAt = at + "/" + key;
                if (key == "components") {
                    if (Status s = OverrideComponents(*target, value, file, keyAt, refRoot); !s)
                        return s;
                } else if (Status s = ApplyProperty(*target, key, value, Where(file, keyAt)); !s) {
                    return s;
                }
            }
        }
        return Ok();
    }

    // Components of an instance are named by type, "Type#N" for the N-th of that type.
    Status OverrideComponents(GameObject& target, const json& components, const std::string& file,
                              const std::string& pointer, GameObject* refRoot) {
        if (!components.is_object()) return Fail(Where(file, pointer), "expected an object");
        for (const auto& [key, fields] : components.items()) {
            const std::string at = pointer + "/" + key;
            const size_t hash = key.find('#');
            // Without a '#', hash is npos and substr returns the whole key, so nth stays 0 and the
            // first component of the type is meant.
            const std::string typeName = key.substr(0, hash);
            int nth = 0;
            if (hash != std::string::npos) {
                const char* end = key.data() + key.size();
                // N counts from 0: "Sprite#1" is the second Sprite. Checking stop against end
                // refuses trailing characters as in "Sprite#1x", and an empty number as in
                // "Sprite#" fails in from_chars.
                const auto [stop, error] = std::from_chars(key.data() + hash + 1, end, nth);
                if (error != std::errc() || stop != end || nth < 0)
                    return Fail(Where(file, at), "expected \"Type#N\" with N a whole number");
            }
            Component* match = nullptr;
            int seen = 0;
            for (const auto& c : target.components()) {
                // seen grows only when the type name matches, thanks to the short circuit. For
                // Sprite, Spinner, Sprite and the key "Sprite#1", the first Sprite compares 0 with
                // 1, Spinner is not counted, and the last one matches.
                if (c->TypeName() == typeName && seen++ == nth) {
                    match = c.get();
                    break;
                }
            }
            if (!match) return Fail(Where(file, at), "the object has no such component");
            if (!fields.is_object()) return Fail(Where(file, at), "expected an object");
            // The component's own entry was queued when it was attached, so this one is read after
            // it and wins.
            m_pending.push_back({match, &fields, refRoot, Where(file, at)});
        }
        return Ok();
    }

    // Attaches the components in list order, which is also the order "Type#N" counts in. Their
    // fields are only queued here, as a reference may name an object that is not built yet.
    Status AddComponents(GameObject& object, const json& list, const std::string& file,
                         const std::string& pointer, GameObject* refRoot) {
        if (!list.is_array()) return Fail(Where(file, pointer), "expected an array");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = pointer + "/" + std::to_string(i);
            const json& entry = list[i];
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                return Fail(Where(file, at), "expected an object with a \"type\"");
            }
            const std::string typeName = entry["type"].get<std::string>();
            const ComponentType* type = TypeRegistry::Get().Find(typeName);
            if (!type)
                return Fail(Where(file, at + "/type"),
                            "unknown component type \"" + typeName + "\"");
            // The raw pointer returned here is what the queue keeps, so the component must not be
            // removed before its fields are read.
            Component* component = object.Attach(type->create());
            PrefabOrigins::NoteComponent(*component, Where(file, at));
            m_pending.push_back({component, &entry, refRoot, Where(file, at)});
        }
        return Ok();
    }

    // Handles the keys that plain nodes, instances and overrides share. They need no other object,
    // so they take effect at once, and a misspelt key ends here as an error.
    static Status ApplyProperty(GameObject& object, const std::string& key, const json& value,
                                const std::string& where) {
        if (key == "name") {
            if (!value.is_string()) return Fail(where, "expected a text");
            object.SetName(value.get<std::string>());
        } else if (key == "tag") {
            if (!value.is_string()) return Fail(where, "expected a text");
            object.SetTag(value.get<std::string>());
            PrefabOrigins::NoteTag(object, where);
        } else if (key == "layer") {
            auto layer = ReadJsonInteger<int>(value);
            if (!layer) return Fail(where, layer.error().message);
            object.SetLayer(*layer);
        } else if (key == "active") {
            if (!value.is_boolean()) return Fail(where, "expected true or false");
            object.SetActive(value.get<bool>());
        } else if (key == "transform") {
            return ApplyTransform(object.transform(), value, where);
        } else {
            return Fail(where, "unknown key");
        }
        return Ok();
    }

    static Status ApplyTransform(Transform& t, const json& value, const std::string& where) {
        if (!value.is_object()) return Fail(where, "expected an object");
        for (const auto& [key, v] : value.items()) {
            const std::string at = where + "/" + key;
            if (key == "position" || key == "scale") {
                // Starts from the current vector, so a part that the reader leaves unwritten keeps
                // its present value.
                glm::vec3 vector = key == "position" ? t.localPosition() : t.localScale();
                if (key == "scale" && v.is_number()) {
                    auto scale = ReadJsonNumber(v, WORLD_NUMBER_LIMIT);
                    if (!scale) return Fail(at, scale.error().message);
                    // A single number scales x and y and sets z to 1: "scale": 2 gives (2, 2, 1).
                    vector = glm::vec3(*scale, *scale, 1.0f);
                } else {
                    glm::vec3 read = vector;
                    FieldReader reader(t.gameObject(), nullptr);
                    if (Status s = FieldTraits<glm::vec3>::Read(read, v, reader); !s) {
                        return Fail(at, s.error().message);
                    }
                    // Checked on the JSON before the vector is handed to the transform, so an
                    // out-of-range number never reaches it.
                    if (!JsonNumbersWithin(v, -WORLD_NUMBER_LIMIT, WORLD_NUMBER_LIMIT)) {
                        return Fail(at, fmt::format("expected numbers from {} to {}",
                                                    -WORLD_NUMBER_LIMIT, WORLD_NUMBER_LIMIT));
                    }
                    vector = read;
                }
                key == "position" ? t.SetLocalPosition(vector) : t.SetLocalScale(vector);
            } else if (key == "rotation") {
                if (!v.is_number()) return Fail(at, "expected degrees about the view axis");
                auto degrees = ReadJsonNumber(v);
                if (!degrees) return Fail(at, degrees.error().message);
                t.SetLocalAngleZ(*degrees);
            } else {
                return Fail(at, "unknown key");
            }
        }
        return Ok();
    }

    Scene& m_scene;
    const External* m_external;
    std::vector<PendingFields> m_pending;
    // Used as a stack, pushed and popped around each nested document.
    std::vector<std::string> m_open;
};

// Shared end of the Instantiate overloads. The file argument only labels errors and origins, while
// external is null unless a live object is being copied.
Expected<GameObject*> Build(Scene& scene, const json& document, const std::string& file,
                            GameObject* parent, const External* external,
                            const std::optional<Placement>& placement = std::nullopt) {
    GameObject* root = nullptr;
    {
        // The braces end this scope, and the Builder's life, before Activate is called below.
        Scene::ConstructionScope constructing(scene);
        Builder builder(scene, external);
        auto built = builder.BuildDocument(document, file, parent);
        if (!built) return built.error();
        root = built.value();
        if (Status s = builder.ReadPendingFields(); !s) {
            scene.DestroyImmediate(*root);
            return s.error();
        }
        // Done after the document's own transform was applied, so the placement wins. The position
        // is in world space, but the angle is relative to the parent.
        if (placement) {
            root->transform().SetPosition(placement->position);
            root->transform().SetLocalAngleZ(placement->localAngleZ);
        }
    }
    scene.Activate(*root);
    return root;
}

}  // namespace

Expected<GameObject*> Instantiate(Scene& scene, const std::string& prefabPath, GameObject* parent) {
    auto prefab = AssetDatabase::Get().Load<PrefabAsset>(prefabPath);
    if (!prefab) return prefab.error();
    // The local shared_ptr keeps the asset, and with it the JSON the Builder points into, alive
    // during the call.
    return Instantiate(scene, *prefab.value(), parent);
}

Expected<GameObject*> Instantiate(Scene& scene, const PrefabAsset& prefab, GameObject* parent) {
    return Build(scene, prefab.document, prefab.path, parent, nullptr);
}

Expected<GameObject*> Instantiate(Scene& scene, const PrefabAsset& prefab, GameObject* parent,
                                  const Placement& placement) {
    return Build(scene, prefab.document, prefab.path, parent, nullptr, placement);
}

// The writer has to outlive Build, which gets the address of its external list. The label stands
// in for a file name, so errors read like "(copy of Enemy).json: /components/0".
Expected<GameObject*> Instantiate(const GameObject& original, GameObject* parent) {
    FieldWriter writer(original);
    const auto document = Serialize(original, writer);
    if (!document) return document.error();
    return Build(original.scene(), document.value(), "(copy of " + original.name() + ")", parent,
                 &writer.external());
}

// Recurses with one shared writer, so references from the whole tree end up in the same external
// list. The keys are the ones BuildNode accepts; a new key needs a change on both sides.
Expected<nlohmann::json> Serialize(const GameObject& object, FieldWriter& writer) {
    const Transform& t = object.transform();
    json node{{"name", object.name()},
              {"tag", object.tag()},
              {"layer", object.layer()},
              {"active", object.activeSelf()}};
    const glm::vec3 p = t.localPosition();
    const glm::vec3 s = t.localScale();
    // Position and scale are written as three numbers so that z survives; the single-number form
    // of scale would set z to 1 when read.
    node["transform"] = {
        {"position", {p.x, p.y, p.z}}, {"rotation", t.localAngleZ()}, {"scale", {s.x, s.y, s.z}}};
    json components = json::array();
    for (const auto& c : object.components()) {
        // Components and children already being destroyed are left out, so a copy does not bring
        // them back.
        if (c->isDestroying()) continue;
        const ComponentType* type = TypeRegistry::Get().Find(typeid(*c));
        // Fails the whole copy, since leaving the component out would give a copy that silently
        // differs from the original.
        if (!type) return Error{object.name() + ": a component of a type that is not registered"};
        json entry{{"type", type->name}, {"enabled", c->enabled()}};
        for (const FieldInfo& field : type->fields) entry[field.name] = field.write(*c, writer);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : object.children()) {
        if (child->isDestroying()) continue;
        auto written = Serialize(*child, writer);
        if (!written) return written.error();
        children.push_back(std::move(written.value()));
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace engine
