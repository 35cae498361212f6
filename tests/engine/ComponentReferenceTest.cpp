// The component reference the authoring guide points at: generated from the
// type registry, it names every registered type with each field's type,
// default and enumeration values.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/scene/ComponentReference.h"
#include "platform/scene/Field.h"
#include "platform/scene/TypeRegistry.h"

namespace enginetest {
namespace {

using nlohmann::ordered_json;

// The field `field` of component `type` as the reference describes it.
ordered_json Described(const ordered_json& reference, const std::string& type,
                       const std::string& field) {
    // Looking up a missing key in a const JSON object is undefined, so the type is checked first.
    // An unknown type and an unknown field both give JSON null, which the caller tests for.
    if (!reference.contains(type)) return nullptr;
    for (const ordered_json& entry : reference[type]["fields"]) {
        if (entry["name"] == field) return entry;
    }
    return nullptr;
}

// Walks the registry and expects each type in the reference with the same fields in the same
// order, then compares the two sets of names.
TEST(ComponentReferenceTest, DescribesEveryRegisteredTypeWithAllItsFields) {
    const ordered_json reference = engine::DescribeComponentTypes();
    std::set<std::string> described;
    for (const auto& [name, type] : reference.items()) described.insert(name);
    std::set<std::string> registered;
    for (const engine::ComponentType* type : engine::TypeRegistry::Get().All()) {
        registered.insert(type->name);
        ASSERT_TRUE(reference.contains(type->name));
        const ordered_json& fields = reference[type->name]["fields"];
        // Stops on a different count, since the loop below indexes both lists with the same i.
        ASSERT_EQ(fields.size(), type->fields.size()) << type->name;
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i]["name"], type->fields[i].name);
            EXPECT_FALSE(fields[i]["type"].get<std::string>().empty())
                << type->name << "." << type->fields[i].name;
            // Asks for the key and not for a value, because null is a proper default, as for an
            // unset reference.
            EXPECT_TRUE(fields[i].contains("default")) << type->name << "." << type->fields[i].name;
        }
    }
    // The loop has shown that no registered type is missing; this also catches a described type
    // that is not registered.
    EXPECT_EQ(described, registered);
}

TEST(ComponentReferenceTest, TellsTypesDefaultsAndEnumValues) {
    const ordered_json reference = engine::DescribeComponentTypes();
    // `held` is the reference's wording of the field's type. Empty `values` means that the entry
    // must have no "values" key at all.
    struct Case {
        const char* type;
        const char* field;
        const char* held;
        ordered_json byDefault;
        std::vector<std::string> values;
    };
    // Defaults are compared as JSON, so their kind matters: nullptr is null, "" is an empty text,
    // and the empty list is spelt ordered_json::array() because {} would give null. An enumeration
    // kept by number has the number 0 as default while its values read "0 Dynamic"; one kept by
    // name has the name itself.
    const std::vector<Case> cases = {
        {"Stage", "missileCount", "int", 3, {}},
        {"Stage", "isDrillStage", "bool", false, {}},
        // A text the game loads a picture from itself.
        {"Stage", "groundBgName", "picture path (text)", "", {}},
        {"Stage",
         "player",
         "reference to Player (path of its object in the document, or null)",
         nullptr,
         {}},
        {"Weapon",
         "weaponType",
         "enum (by name)",
         "None",
         {"None", "Punch", "Drill", "Glove", "Hand"}},
        {"Weapon", "loadWeapon", "prefab path", nullptr, {}},
        {"RigidBody2D",
         "bodyType",
         "enum (by number)",
         0,
         {"0 Dynamic", "1 Kinematic", "2 Static"}},
        {"RigidBody2D", "gravityScale", "float", 1.0, {}},
        {"SpriteRenderer", "sprite", "picture path", nullptr, {}},
        {"AudioSource", "clip", "sound path", nullptr, {}},
        {"StageManager", "checkClearWaitTime", "list of float", ordered_json::array(), {}},
        {"Enemy",
         "charObj",
         "reference to an object (path in the document, \".\" for its root, or null)",
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        const ordered_json entry = Described(reference, c.type, c.field);
        // Tells a field that was not found from one whose default is null: there the entry exists
        // and only its "default" is null.
        ASSERT_FALSE(entry.is_null()) << c.type << "." << c.field;
        EXPECT_EQ(entry["type"], c.held) << c.type << "." << c.field;
        EXPECT_EQ(entry["default"], c.byDefault) << c.type << "." << c.field;
        if (c.values.empty()) {
            EXPECT_FALSE(entry.contains("values")) << c.type << "." << c.field;
        } else {
            // Compares whole lists, so the order of the enumeration's values counts as well.
            EXPECT_EQ(entry["values"].get<std::vector<std::string>>(), c.values)
                << c.type << "." << c.field;
        }
    }
}

}  // namespace
}  // namespace enginetest
