#pragma once
// Enum fields that content writes by name ("OutBack", "Filled") instead of
// by number. A type opts in by listing its names:
//
//   template <> struct engine::EnumNames<Ease> {
//       static constexpr std::array names{"Linear", "InQuad", ...};  // in value order
//   };
//   template <> struct engine::FieldTraits<Ease> : engine::NamedEnumTraits<Ease> {};

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/scene/Field.h"

namespace engine {

template <class E>
std::string EnumNameList() {
    std::string all;
    for (const char* name : EnumNames<E>::names)
        all += (all.empty() ? "" : ", ") + std::string(name);
    return all;
}

template <class E>
Expected<E> EnumFromName(const nlohmann::json& j) {
    if (!j.is_string()) return Error{"expected one of " + EnumNameList<E>()};
    const std::string text = j.get<std::string>();
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (text == names[i]) return static_cast<E>(i);
    }
    return Error{"\"" + text + "\" is not one of " + EnumNameList<E>()};
}

template <class E>
struct NamedEnumTraits {
    static Status Read(E& v, const nlohmann::json& j, FieldReader&) {
        auto read = EnumFromName<E>(j);
        if (!read) return read.error();
        v = *read;
        return Ok();
    }
    static nlohmann::json Write(const E& v, FieldWriter&) {
        const auto index = static_cast<size_t>(v);
        const auto& names = EnumNames<E>::names;
        return index < names.size() ? nlohmann::json(names[index]) : nlohmann::json(nullptr);
    }
    static FieldType Type() {
        FieldType type{"enum (by name)", {}, {}};
        for (const char* name : EnumNames<E>::names) type.values.emplace_back(name);
        return type;
    }
};

}  // namespace engine
