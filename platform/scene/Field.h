/*
 * Turns component members into JSON and back through one traits specialization per kind of value,
 * and builds registry entries from them. TypeRegistration makes an empty entry, lets a callback
 * add fields through TypeBuilder, then hands the entry to TypeRegistry. Each added field stores
 * three functions that forward to its traits: Read, Write and Type. Traits for lists and records
 * call the traits of what they hold, and errors gain an index or a member name on the way out. The
 * reader and writer are passed down all the way because references need the document's root.
 */
#pragma once
// How each kind of field value reads from and writes to JSON, and the
// builder that registers a component type with its fields:
//
//   const engine::TypeRegistration<Spinner> reg("Spinner", [](auto& t) {
//       t.Field("speed", &Spinner::speed);
//   });

#include <fmt/format.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetKind.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/util/JsonNumbers.h"

namespace engine {

// A field that names an asset; the asset is loaded when the field is read.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<T> asset;

    explicit operator bool() const { return asset != nullptr; }
    T* operator->() const { return asset.get(); }
};

// Parses "#RRGGBB" or "#RRGGBBAA" into a colour with components in 0..1.
Expected<glm::vec4> ParseColor(const std::string& text);
std::string FormatColor(const glm::vec4& color);

// Declared without a body, so a field whose type matches no specialization fails to compile.
template <class V, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static Status Read(bool& v, const nlohmann::json& j, FieldReader&) {
        if (!j.is_boolean()) return Error{"expected true or false"};
        v = j.get<bool>();
        return Ok();
    }
    static nlohmann::json Write(const bool& v, FieldWriter&) { return v; }
    static FieldType Type() { return {"bool", {}, {}}; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static Status Read(V& v, const nlohmann::json& j, FieldReader&) {
        auto read = ReadJsonInteger<V>(j);
        if (!read) return read.error();
        v = *read;
        return Ok();
    }
    static nlohmann::json Write(const V& v, FieldWriter&) { return v; }
    static FieldType Type() { return {"int", {}, {}}; }
};

template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static Status Read(V& v, const nlohmann::json& j, FieldReader&) {
        auto read = ReadJsonNumber(j);
        if (!read) return read.error();
        v = *read;
        return Ok();
    }
    static nlohmann::json Write(const V& v, FieldWriter&) { return v; }
    static FieldType Type() { return {"float", {}, {}}; }
};

// Enums are written as their number; the reference lists what each number
// means, so every enum a field holds names its values.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_enum_v<V>>> {
    using U = std::underlying_type_t<V>;
    // Names are indexed by value, so a named enumeration must count up from 0 without gaps. Three
    // names accept 0, 1 and 2, while 3 fails with "expected a value from 0 to 2". The number is
    // checked before the cast, and v keeps its old value on failure.
    static Status Read(V& v, const nlohmann::json& j, FieldReader&) {
        auto read = ReadJsonInteger<U>(j);
        if (!read) return read.error();
        if constexpr (HasEnumNames<V>::value) {
            const auto count = std::size(EnumNames<V>::names);
            if (*read < 0 || static_cast<std::size_t>(*read) >= count)
                return Error{fmt::format("expected a value from 0 to {}", count - 1)};
        }
        v = static_cast<V>(*read);
        return Ok();
    }
    static nlohmann::json Write(const V& v, FieldWriter&) { return static_cast<U>(v); }
    static FieldType Type() {
        // Read and Write compile without names, but TypeBuilder::Field stores a function that
        // calls Type, so registering an unnamed enum as a field stops here.
        static_assert(HasEnumNames<V>::value, "an enum field's type needs its EnumNames");
        FieldType type{"enum (by number)", {}, {}};
        int number = 0;
        for (const char* name : EnumNames<V>::names)
            type.values.push_back(std::to_string(number++) + " " + name);
        return type;
    }
};

template <>
struct FieldTraits<std::string> {
    static Status Read(std::string& v, const nlohmann::json& j, FieldReader&) {
        if (!j.is_string()) return Error{"expected a text"};
        v = j.get<std::string>();
        return Ok();
    }
    static nlohmann::json Write(const std::string& v, FieldWriter&) { return v; }
    static FieldType Type() { return {"text", {}, {}}; }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static Status Read(V& v, const nlohmann::json& j, FieldReader&) {
        // Only four-part vectors take a colour, and it sets all four parts: "#FF0000" writes alpha
        // 1 even where the default alpha was different. The test is an ordinary if, so the branch
        // compiles for other sizes too, which is why the loop stops at N.
        if (N == 4 && j.is_string()) {
            auto color = ParseColor(j.get<std::string>());
            if (!color) return color.error();
            for (int i = 0; i < N; ++i) v[i] = (*color)[i];
            return Ok();
        }
        if (!j.is_array() || static_cast<int>(j.size()) < 2 || static_cast<int>(j.size()) > N) {
            return Error{fmt::format("expected an array of 2 to {} numbers", N)};
        }
        // Starting from the current value keeps the parts the array leaves out: [5, 6] read over
        // (1, 2, 3) gives (5, 6, 3). Working on a copy means a bad later element leaves v as it
        // was.
        V read = v;
        for (int i = 0; i < static_cast<int>(j.size()); ++i) {
            if (!j[i].is_number()) return Error{"expected an array of numbers"};
            auto number = ReadJsonNumber(j[i]);
            if (!number) return Error{fmt::format("[{}]: {}", i, number.error().message)};
            read[i] = *number;
        }
        v = read;
        return Ok();
    }
    static nlohmann::json Write(const V& v, FieldWriter&) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    // Trailing parts left out keep their defaults.
    static FieldType Type() {
        if constexpr (N == 4)
            return {
                "[x, y, z, w] (2 to 4 numbers) or a colour \"#RRGGBB\" / \"#RRGGBBAA\"", {}, {}};
        return {"[x, y" + std::string(N == 3 ? ", z] (2 or 3 numbers)" : "]"), {}, {}};
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static Status Read(std::vector<E>& v, const nlohmann::json& j, FieldReader& r) {
        if (!j.is_array()) return Error{"expected an array"};
        // The list is replaced as a whole, not merged: elements start from E's default
        // constructor, not from what v held at that index. v is assigned after the last element
        // has been read, so a failure leaves it intact.
        std::vector<E> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (Status s = FieldTraits<E>::Read(items[i], j[i], r); !s) {
                return Error{fmt::format("[{}]: {}", i, s.error().message)};
            }
        }
        v = std::move(items);
        return Ok();
    }
    static nlohmann::json Write(const std::vector<E>& v, FieldWriter& w) {
        nlohmann::json a = nlohmann::json::array();
        for (const E& e : v) a.push_back(FieldTraits<E>::Write(e, w));
        return a;
    }
    static FieldType Type() {
        // Only the name is changed, so a list of enums still carries the value names and a list of
        // assets the asset kind.
        FieldType type = FieldTraits<E>::Type();
        type.name = "list of " + type.name;
        return type;
    }
};

// A reference is a path inside the document ("." for its root), or null.
template <class T>
struct FieldTraits<Ref<T>> {
    // Accepts three forms: null, a path from the document root, and {"ext": n}, an index into the
    // reader's table of outside targets as FieldWriter numbered them.
    static Status Read(Ref<T>& v, const nlohmann::json& j, FieldReader& r) {
        if (j.is_null()) {
            v.Reset();
            return Ok();
        }
        Object* target = nullptr;
        if (j.is_string()) {
            auto object = r.ResolvePath(j.get<std::string>());
            if (!object) return object.error();
            target = *object;
        } else if (j.is_object() && j.contains("ext") && ReadJsonInteger<int>(j["ext"])) {
            auto object = r.ResolveExternal(*ReadJsonInteger<int>(j["ext"]));
            if (!object) return object.error();
            target = *object;
        } else {
            return Error{"expected a path or null"};
        }
        // A path leads to an object, so a component field then takes the first T on it that is not
        // being destroyed. An external target can already be the component, because Write stores
        // the token of the reference's own target; hence the cast to T is tried first.
        if constexpr (std::is_same_v<T, GameObject>) {
            v = dynamic_cast<GameObject*>(target);
        } else if (auto* asComponent = dynamic_cast<T*>(target)) {
            v = asComponent;
        } else if (auto* object = dynamic_cast<GameObject*>(target)) {
            v = object->GetComponent<T>();
        }
        if (!v && target)
            return Error{"the object at that path has no component of the field's type"};
        return Ok();
    }
    static nlohmann::json Write(const Ref<T>& v, FieldWriter& w) {
        T* target = v.Get();
        if (!target) return nullptr;
        const GameObject* object = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            object = target;
        } else {
            object = target->gameObjectPtr();
        }
        // The root needs its own case, because IsChildOf excludes the object itself and
        // PathFrom(root) would give an empty string for it. A target whose object lies outside the
        // root falls through to the external table.
        if (object && (object == &w.root() || object->IsChildOf(w.root()))) {
            return object == &w.root() ? std::string(".") : object->PathFrom(w.root());
        }
        return nlohmann::json{{"ext", w.AddExternal(target->GetLifeToken())}};
    }
    static FieldType Type() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return {"reference to an object (path in the document, \".\" for its root, or null)",
                    {},
                    {}};
        } else {
            return {"reference to " + ComponentTypeName(typeid(T)) +
                        " (path of its object in the document, or null)",
                    {},
                    {}};
        }
    }
};

template <class T>
struct FieldTraits<Asset<T>> {
    static Status Read(Asset<T>& v, const nlohmann::json& j, FieldReader&) {
        // Null and the empty string both clear the field, path and asset together; Write turns the
        // empty path back into null.
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            v = {};
            return Ok();
        }
        if (!j.is_string()) return Error{"expected an asset path"};
        // The load comes before either member is assigned, so a failed load keeps the previous
        // path and asset together.
        auto loaded = AssetDatabase::Get().Load<T>(j.get<std::string>());
        if (!loaded) return loaded.error();
        v.path = j.get<std::string>();
        v.asset = loaded.value();
        return Ok();
    }
    static nlohmann::json Write(const Asset<T>& v, FieldWriter&) {
        return v.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.path);
    }
    static FieldType Type() {
        return {std::string(AssetKind<T>::name) + " path", {}, AssetKind<T>::name};
    }
};

// Plain records held by a component field (a table row, a rule set in the
// scene) read as JSON objects once their members are listed:
//
//   template <> struct engine::RecordFields<ChallengeModeInfo> {
//       static constexpr auto members = std::make_tuple(
//           std::pair{"unlockClearMode", &ChallengeModeInfo::unlockClearMode}, ...);
//   };
template <class R>
struct RecordFields;

template <class R, class = void>
struct HasRecordFields : std::false_type {};
template <class R>
struct HasRecordFields<R, std::void_t<decltype(RecordFields<R>::members)>> : std::true_type {};

template <class R>
struct FieldTraits<R, std::enable_if_t<HasRecordFields<R>::value>> {
    static Status Read(R& v, const nlohmann::json& j, FieldReader& r) {
        if (!j.is_object()) return Error{"expected an object"};
        // Members absent from the JSON keep what v held. A failure discards the copy, so v changes
        // completely or not at all.
        R read = v;
        Status status = Ok();
        for (const auto& item : j.items()) {
            // Named references, not a structured binding: the lambda below
            // captures them, which clang accepts only from version 16.
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            // Short-circuits the fold below: once a name has matched, later members are not tried.
            // A key that matches none is an error, so a misspelt name cannot pass unnoticed.
            bool known = false;
            std::apply(
                [&](const auto&... member) {
                    ((known = known || ReadMember(read, member, key, value, r, status)), ...);
                },
                RecordFields<R>::members);
            if (!status) return status;
            if (!known) return Error{key + ": unknown member"};
        }
        v = std::move(read);
        return Ok();
    }
    static nlohmann::json Write(const R& v, FieldWriter& w) {
        nlohmann::json j = nlohmann::json::object();
        std::apply(
            [&](const auto&... member) {
                ((j[member.first] = FieldTraits<std::decay_t<decltype(v.*(member.second))>>::Write(
                      v.*(member.second), w)),
                 ...);
            },
            RecordFields<R>::members);
        return j;
    }
    // Only the type names of the members go into the text, giving for example "object {count: int,
    // label: text}".
    static FieldType Type() {
        std::string members;
        std::apply(
            [&](const auto&... member) {
                ((members +=
                  (members.empty() ? "" : ", ") + std::string(member.first) + ": " +
                  FieldTraits<std::decay_t<decltype(std::declval<R>().*(member.second))>>::Type()
                      .name),
                 ...);
            },
            RecordFields<R>::members);
        return {"object {" + members + "}", {}, {}};
    }

private:
    // Returns whether the name matched, not whether the value was good; a failure goes to status
    // with the key in front. A list member "rows" with a bad third text reports "rows: [2]:
    // expected a text".
    template <class Member>
    static bool ReadMember(R& v, const Member& member, const std::string& key,
                           const nlohmann::json& value, FieldReader& r, Status& status) {
        if (key != member.first) return false;
        using M = std::decay_t<decltype(v.*(member.second))>;
        if (Status s = FieldTraits<M>::Read(v.*(member.second), value, r); !s) {
            status = Error{key + ": " + s.error().message};
        }
        return true;
    }
};

// Range, WorldRange and NamesAsset change the field added last, so they must follow a Field call
// in the chain. The builder only refers to the entry, so it must not be used after
// TypeRegistration moves that entry into the registry.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : m_type(type) {}

    // Owner is deduced separately because a pointer to an inherited member has the base class's
    // type: &T::x is an M Base::* when Base declares x. The assertion then makes sure that a T has
    // the member.
    template <class M, class Owner>
    TypeBuilder& Field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        // Type is kept as a function to call later, since describing a reference looks up the name
        // of another component type, which may register after this one.
        m_type.fields.push_back(
            FieldInfo{std::move(name),
                      [member](Component& c, const nlohmann::json& j, FieldReader& r) {
                          // The cast is unchecked: the caller must pass a component of the type
                          // this entry describes.
                          return FieldTraits<M>::Read(static_cast<T&>(c).*member, j, r);
                      },
                      [member](const Component& c, FieldWriter& w) {
                          return FieldTraits<M>::Write(static_cast<const T&>(c).*member, w);
                      },
                      [] { return FieldTraits<M>::Type(); }});
        return *this;
    }

    // The numbers of the field just added (a number, or a list or vector of
    // them) must lie within [low, high]: a value that sizes a buffer or a
    // body (a ground's pixels per unit, a collider's size) is refused at load
    // rather than met as an absurd allocation or a Box2D assertion.
    TypeBuilder& Range(float low, float high) {
        FieldInfo& field = m_type.fields.back();
        // The old reader moves into the new one, which tests the raw JSON first, so a refused
        // value does not reach the member. Calling Range twice nests the tests and both limits
        // hold. Writing is not limited.
        field.read = [read = std::move(field.read), low, high](
                         Component& c, const nlohmann::json& j, FieldReader& r) -> Status {
            if (!JsonNumbersWithin(j, low, high))
                return Error{fmt::format("expected numbers from {} to {}", low, high)};
            return read(c, j, r);
        };
        return *this;
    }

    // A position, size or offset in the world: within WORLD_NUMBER_LIMIT.
    TypeBuilder& WorldRange() { return Range(-WORLD_NUMBER_LIMIT, WORLD_NUMBER_LIMIT); }

    // The text field just added holds the path of an asset the game loads
    // itself (a picture to swap in, say), so the reference and the content
    // checks treat it as one.
    template <class Asset>
    TypeBuilder& NamesAsset() {
        // Only the description is replaced: the field still reads and writes as plain text and
        // loads nothing. The template parameter hides engine::Asset inside this method.
        FieldInfo& field = m_type.fields.back();
        field.type = [] {
            return FieldType{
                std::string(AssetKind<Asset>::name) + " path (text)", {}, AssetKind<Asset>::name};
        };
        return *this;
    }

private:
    ComponentType& m_type;
};

template <class T>
class TypeRegistration {
public:
    template <class Describe>
    TypeRegistration(std::string name, Describe describe) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        // Requires T to be default constructible; its fields are filled in afterwards through the
        // stored readers.
        type.create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(type);
        describe(builder);
        TypeRegistry::Get().Register(std::move(type));
    }
    explicit TypeRegistration(std::string name) : TypeRegistration(std::move(name), [](auto&) {}) {}
};

}  // namespace engine
