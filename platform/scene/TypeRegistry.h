#pragma once
// Every component type registers its name, a factory and its fields once.
// Prefab loading, copying a spawned object, validation and inspection all
// read this table, so a field exists for all of them or for none.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/Expected.h"

namespace engine {

class Component;
class FieldReader;
class FieldWriter;

// What a field holds, as the component reference shows it and content
// checks read it.
struct FieldType {
    std::string name;  // "int", "list of float", "reference to Enemy", "picture path"
    std::vector<std::string> values;  // an enumeration's values, in value order
    std::string asset;  // the kind of asset its paths name ("picture", "sound", ...), or empty
};

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the component; an Error says what is wrong
    // with the value (the caller adds the file and the JSON path).
    std::function<Status(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<nlohmann::json(const Component&, FieldWriter&)> write;
    std::function<FieldType()> type;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // including those of registered bases

    const FieldInfo* FindField(std::string_view fieldName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    void Register(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& type) const;
    std::vector<const ComponentType*> All() const;

private:
    std::map<std::string, ComponentType, std::less<>> m_byName;
    std::map<std::type_index, std::string> m_names;
};

// The name prefab files use for a component type; a base that is never
// registered itself (Collider2D) by its class name.
std::string ComponentTypeName(const std::type_info& type);

}  // namespace engine
