/*
 * Keeps the process-wide table of component types, filled by Register and searched by name or by
 * C++ type. A type lookup goes through its registered name to the one stored entry.
 * ComponentTypeName falls back to the demangled class name for unregistered types.
 */
#include "platform/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/scene/Component.h"

namespace engine {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Register(ComponentType type) {
    m_names[type.type] = type.name;
    // The key is copied out first because the entry itself is moved in the same call. Registering
    // a name again replaces its entry.
    std::string name = type.name;
    m_byName.insert_or_assign(std::move(name), std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &it->second;
}

const ComponentType* TypeRegistry::Find(const std::type_info& type) const {
    auto it = m_names.find(std::type_index(type));
    return it == m_names.end() ? nullptr : Find(it->second);
}

// Entries come in name order, and the pointers stay valid as other names are added.
std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : m_byName) all.push_back(&type);
    return all;
}

std::string ComponentTypeName(const std::type_info& type) {
    if (const ComponentType* registered = TypeRegistry::Get().Find(type)) return registered->name;
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drops the namespace: "engine::Collider2D" becomes "Collider2D".
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
