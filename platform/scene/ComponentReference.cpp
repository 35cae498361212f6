/*
 * Builds a JSON description of the registered component types. For each type it creates a fresh
 * component and writes every field's name, type and current value as the default. The ordered JSON
 * keeps types and fields in the order they are visited.
 */
#include "platform/scene/ComponentReference.h"

#include "platform/scene/Component.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

nlohmann::ordered_json DescribeComponentTypes() {
    // Defaults are what a fresh component writes; a reference or asset is
    // unset in one, so the writer's root is never reached.
    Scene scene;
    const GameObject& holder = scene.CreateObject("defaults");
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    for (const ComponentType* type : TypeRegistry::Get().All()) {
        // Not attached to an object here, so the fields still hold what construction gave them.
        const std::unique_ptr<Component> fresh = type->create();
        nlohmann::ordered_json fields = nlohmann::ordered_json::array();
        for (const FieldInfo& field : type->fields) {
            const FieldType held = field.type();
            FieldWriter writer(holder);
            nlohmann::ordered_json entry{{"name", field.name},
                                         {"type", held.name},
                                         {"default", field.write(*fresh, writer)}};
            // Left out when there is no list of values, so readers must treat the key as optional.
            if (!held.values.empty()) entry["values"] = held.values;
            fields.push_back(std::move(entry));
        }
        // A type without fields still gets an entry, with an empty array.
        types[type->name] = {{"fields", std::move(fields)}};
    }
    return types;
}

}  // namespace engine
