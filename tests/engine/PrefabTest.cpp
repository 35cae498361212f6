/*
 * Builds objects from small JSON prefabs written to a temporary data folder and checks their
 * fields, references and overrides, the errors for bad documents, the copying of a live object and
 * the release of unused assets. A test writes its files first and then calls Instantiate with an
 * asset path, which yields either the root object or an error with a message. Two tables of broken
 * documents go through one shared helper that reuses a single file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "TempDataFolder.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/DataFolder.h"
#include "platform/assets/Prefab.h"
#include "platform/scene/Field.h"

namespace enginetest {
namespace {

using engine::GameObject;

// Holds one field of each kind the tests load: numbers, a flag, a text, a colour, a list, and
// references to an object and to a component.
struct Spinner : engine::Component {
    float speed = 0;
    int turns = 0;
    bool clockwise = false;
    std::string label;
    glm::vec4 tint{1.0f};
    std::vector<int> steps;
    engine::Ref<GameObject> target;
    engine::Ref<Spinner> partner;
    // Not registered below, so a document cannot set it. It turns true only if speed was already
    // nonzero when Awake ran, which shows that the fields were filled first.
    bool awakeSawSpeed = false;
    void Awake() override { awakeSawSpeed = speed != 0; }
};

// Built at namespace scope, so the type is known before a test body runs. Documents use
// "TestSpinner" as the type and these names as keys; a key not registered here is a load error.
const engine::TypeRegistration<Spinner> spinnerType("TestSpinner", [](auto& t) {
    t.Field("speed", &Spinner::speed);
    t.Field("turns", &Spinner::turns);
    t.Field("clockwise", &Spinner::clockwise);
    t.Field("label", &Spinner::label);
    t.Field("tint", &Spinner::tint);
    t.Field("steps", &Spinner::steps);
    t.Field("target", &Spinner::target);
    t.Field("partner", &Spinner::partner);
});

// A prefab document that must not load, and the words its error must hold.
struct BrokenPrefab {
    const char* document;
    // A part of the message, not the whole of it.
    const char* expected;
};

class PrefabTest : public EngineTest, public ::testing::Test {
protected:
    // The name goes without its folder: "Enemy" is loaded as "Prefab/Enemy".
    void Write(const std::string& name, const std::string& json) { m_data.WritePrefab(name, json); }

    // Each document, written as Prefab/Bad, fails to load with its error and
    // leaves nothing in the scene.
    template <size_t N>
    void ExpectEachFailsToLoad(const BrokenPrefab (&cases)[N]) {
        // The caller must not have created objects of its own, because the count is expected to be
        // zero after each case.
        for (const BrokenPrefab& c : cases) {
            // The cases share one asset path, so the loaded assets are dropped first; otherwise a
            // document from an earlier case could be served again.
            engine::AssetDatabase::Get().Clear();
            Write("Bad", c.document);
            auto result = engine::Instantiate(scene(), "Prefab/Bad");
            // An unexpected success ends the helper here, before error() is read from a result
            // that holds none, and the remaining cases are skipped.
            ASSERT_FALSE(result) << c.document;
            EXPECT_NE(result.error().message.find(c.expected), std::string::npos)
                << c.document << " gave: " << result.error().message;
            EXPECT_EQ(scene().ObjectCount(), 0) << "a failed load leaves nothing behind";
        }
    }

    TempDataFolder m_data{"glimrath-prefab"};
};

// References are paths from the object that carries the component. The target "Body/Head" leads to
// an object, while the partner "Body" leads to the Spinner on that object, because the field's
// type asks for one.
const char* ENEMY = R"({
  "name": "Enemy", "tag": "Enemy",
  "components": [{"type": "TestSpinner", "speed": 2.5, "target": "Body/Head", "partner": "Body"}],
  "children": [{"name": "Body", "components": [{"type": "TestSpinner", "turns": 1, "enabled": false}],
                "children": [{"name": "Head", "transform": {"position": [0, 1]}}]}]
})";

TEST_F(PrefabTest, LoadsFieldsReferencesAndNestedInstancesWithOverrides) {
    Write("Enemy", ENEMY);
    // Overrides are keyed by the path inside the instance, with "." for its root. Left changes
    // several values, and Right just its name, so Right shows that one instance's overrides do not
    // leak into another.
    Write("Stage", R"({
      "name": "Stage",
      "children": [
        {"prefab": "Prefab/Enemy", "name": "Left", "transform": {"position": [-3, 0], "rotation": 90},
         "overrides": {".": {"components": {"TestSpinner": {"speed": 7, "tint": "#FF000080",
                                                             "steps": [1, 2, 3], "clockwise": true}}},
                       "Body/Head": {"active": false}}},
        {"prefab": "Prefab/Enemy", "name": "Right"}
      ]})");
    auto stage = engine::Instantiate(scene(), "Prefab/Stage");
    ASSERT_TRUE(stage) << stage.error().message;
    GameObject* left = (*stage)->Find("Left");
    GameObject* right = (*stage)->Find("Right");
    ASSERT_TRUE(left && right);
    auto* l = left->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(l->speed, 7);
    EXPECT_TRUE(l->awakeSawSpeed);  // fields are set before Awake
    EXPECT_TRUE(l->clockwise);
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, and 128 / 255 is
    // about 0.502.
    EXPECT_NEAR(l->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(l->steps, (std::vector<int>{1, 2, 3}));
    // The prefab's paths are resolved within this instance, so Left points to its own head and
    // body and not to Right's.
    EXPECT_EQ(l->target.Get(), left->Find("Body/Head"));
    EXPECT_EQ(l->partner.Get(), left->Find("Body")->GetComponent<Spinner>());
    // Find by path still reaches the head although it is inactive, unlike the searches by tag and
    // type.
    EXPECT_FALSE(left->Find("Body/Head")->activeSelf());
    EXPECT_NEAR(left->transform().localAngleZ(), 90, 1e-4);
    EXPECT_FLOAT_EQ(right->GetComponent<Spinner>()->speed, 2.5f);
    // The flag comes from the prefab, where the body's component is written as disabled; the
    // root's component has no such entry and starts enabled.
    EXPECT_FALSE(right->Find("Body")->GetComponent<Spinner>()->enabled());
    EXPECT_TRUE(right->GetComponent<Spinner>()->enabled());
    EXPECT_TRUE(right->Find("Body/Head")->activeSelf());
    // The stage gives this instance no tag, so the one from the prefab stays.
    EXPECT_EQ(right->tag(), "Enemy");
}

TEST_F(PrefabTest, LoadErrorsNameTheFileAndTheJsonPath) {
    // Expected texts that start with a slash check the JSON path and the reason but not the file.
    // A missing prefab is reported under its own file name, not that of the document that asked
    // for it.
    const BrokenPrefab cases[] = {
        {R"({"components": [{"type": "Nope"}]})",
         "Prefab/Bad.json: /components/0/type: unknown component type"},
        {R"({"components": [{"type": "TestSpinner", "speeed": 1}]})",
         "Prefab/Bad.json: /components/0/speeed: unknown field"},
        {R"({"components": [{"type": "TestSpinner", "speed": "fast"}]})",
         "/components/0/speed: expected a number"},
        {R"({"children": [{"components": [{"type": "TestSpinner", "target": "Gone"}]}]})",
         "Prefab/Bad.json: /children/0/components/0/target: no object at path \"Gone\""},
        {R"({"children": [{"prefab": "Prefab/Missing"}]})",
         "Prefab/Missing.json: no such prefab file"},
        {R"({"children": [{"prefab": "Prefab/Bad"}]})", "contains itself"},
        {R"({"children": [{"prefab": "Prefab/Enemy", "overrides": {"Arm": {"active": true}}}]})",
         "Prefab/Bad.json: /children/0/overrides/Arm: no object at that path"},
        {R"({"transform": {"rotation": [1, 2]}})", "/transform/rotation: expected degrees"},
        {R"({"colour": 1})", "Prefab/Bad.json: /colour: unknown key"},
        {R"({"components": [{"type": "TestSpinner", "tint": "#12"}]})", "expected a colour"},
        {"{ not json", "Prefab/Bad.json: not valid JSON"},
    };
    // Needed by the override case: Enemy has Body and Head but no Arm. Without the file, that case
    // would fail for the missing prefab instead.
    Write("Enemy", ENEMY);
    ExpectEachFailsToLoad(cases);
}

// Values a hostile or broken file could hold: each is a load error naming the
// file and the JSON path, never an uncaught type error, an overflowing
// conversion, a number that reaches Box2D as infinity or an absurd allocation.
TEST_F(PrefabTest, HostileValuesAreLoadErrorsNamingTheFileAndPath) {
    // The cases separate several limits. 1e10 is written as a floating-point number, so it is no
    // integer at all, while 10000000000 is one but exceeds the 2147483647 an int holds. 4294967296
    // is 2 to the power 32 and would wrap to 0 if cut to 32 bits. A position of 1e300 does not fit
    // a float, whose largest value is about 3.4e38; 1e30 does fit but breaks the limit of 1000000.
    const BrokenPrefab cases[] = {
        {R"({"name": 5})", "Prefab/Bad.json: /name: expected a text"},
        {R"({"children": [{"name": ["x"]}]})",
         "Prefab/Bad.json: /children/0/name: expected a text"},
        {R"({"components": [{"type": "TestSpinner", "turns": 1e10}]})",
         "Prefab/Bad.json: /components/0/turns: expected an integer"},
        {R"({"components": [{"type": "TestSpinner", "turns": 10000000000}]})",
         "Prefab/Bad.json: /components/0/turns: the integer is out of range"},
        {R"({"components": [{"type": "TestSpinner", "steps": [1, -99999999999]}]})",
         "/components/0/steps: [1]: the integer is out of range"},
        {R"({"layer": 4294967296})", "Prefab/Bad.json: /layer: the integer is out of range"},
        {R"({"components": [{"type": "TestSpinner", "speed": 1e300}]})",
         "Prefab/Bad.json: /components/0/speed: the number is out of range"},
        {R"({"transform": {"position": [0, 1e300]}})",
         "Prefab/Bad.json: /transform/position: [1]: the number is out of range"},
        {R"({"transform": {"position": [0, 1e30]}})",
         "Prefab/Bad.json: /transform/position: expected numbers from -1000000 to 1000000"},
        {R"({"transform": {"scale": -1e39}})", "/transform/scale: the number is out of range"},
        {R"({"transform": {"scale": 1e7}})", "/transform/scale: the number is out of range"},
        {R"({"transform": {"rotation": 1e300}})",
         "/transform/rotation: the number is out of range"},
        {R"({"components": [{"type": "BoxCollider2D", "size": [1e300, 1]}]})",
         "/components/0/size: expected numbers from -1000000 to 1000000"},
        {R"({"components": [{"type": "BoxCollider2D", "offset": [0, -1e300]}]})",
         "/components/0/offset: expected numbers from -1000000 to 1000000"},
        {R"({"components": [{"type": "CircleCollider2D", "radius": 1e300}]})",
         "/components/0/radius: expected numbers from -1000000 to 1000000"},
        {R"({"components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1e7]]}]})",
         "/components/0/points: expected numbers from -1000000 to 1000000"},
        // Box2D asserts on negative damping and density, and mixes a negative
        // friction into a NaN.
        {R"({"components": [{"type": "RigidBody2D", "angularDrag": -0.5}]})",
         "/components/0/angularDrag: expected numbers from 0 to 1000000"},
        {R"({"components": [{"type": "RigidBody2D", "drag": -1}]})",
         "/components/0/drag: expected numbers from 0 to 1000000"},
        {R"({"components": [{"type": "BoxCollider2D", "density": -2}]})",
         "/components/0/density: expected numbers from 0 to 1000000"},
        {R"({"components": [{"type": "CircleCollider2D", "friction": -0.1}]})",
         "/components/0/friction: expected numbers from 0 to 1000000"},
        {R"({"components": [{"type": "DestructibleSprite", "pixelsPerUnit": 2147483648}]})",
         "/components/0/pixelsPerUnit: expected numbers from 1 to 4096"},
        {R"({"components": [{"type": "DestructibleSprite", "cellsPerUnit": 0}]})",
         "/components/0/cellsPerUnit: expected numbers from 1 to 4096"},
        {R"({"components": [{"type": "TestSpinner", "partner": {"ext": 1e10}}]})",
         "/components/0/partner: expected a path or null"},
        {R"({"children": [{"prefab": "Prefab/Enemy", "overrides": {".": {"components":
             {"TestSpinner#99999999999": {"speed": 1}}}}}]})",
         "/children/0/overrides/./components/TestSpinner#99999999999: expected \"Type#N\""},
        // Content names assets inside the data folder only.
        {R"({"children": [{"prefab": "../elsewhere/Evil"}]})",
         "Prefab/Bad.json: /children/0/prefab: \"../elsewhere/Evil\": an asset path must stay "
         "inside the data folder"},
        {R"({"children": [{"prefab": "Prefab/../../Evil"}]})", "must stay inside the data folder"},
        {R"({"children": [{"prefab": "/etc/Evil"}]})", "must stay inside the data folder"},
    };
    // One case overrides a component of this prefab with an index too large to read, so the prefab
    // itself has to load.
    Write("Enemy", ENEMY);
    // The file outside that "../elsewhere/Evil" would reach from the data folder.
    std::filesystem::create_directories(m_data.path().parent_path() / "elsewhere");
    const std::filesystem::path evil = m_data.path().parent_path() / "elsewhere" / "Evil.json";
    // A valid prefab stands there, so following the path would succeed; the expected error has to
    // come from the check of the path and not from a missing file.
    std::ofstream(evil) << R"({"name": "Evil"})";
    ExpectEachFailsToLoad(cases);
}

TEST_F(PrefabTest, SpawnedCopyRemapsInnerReferencesAndKeepsOuterOnes) {
    Write("Enemy", ENEMY);
    auto original = engine::Instantiate(scene(), "Prefab/Enemy");
    ASSERT_TRUE(original);
    GameObject& outside = scene().CreateObject("outside");
    auto* body = (*original)->Find("Body")->GetComponent<Spinner>();
    // Changed on the live object, after loading. The file gives the body neither a target nor a
    // speed, so finding these values in the copy shows that it is made from the object and not
    // from the file.
    body->target = &outside;
    body->speed = 4;

    auto copy = engine::Instantiate(**original);
    ASSERT_TRUE(copy) << copy.error().message;
    EXPECT_NE(*copy, *original);
    auto* copiedRoot = (*copy)->GetComponent<Spinner>();
    // A reference to something inside the copied tree moves to the matching piece of the copy;
    // left alone, it would still point into the original.
    EXPECT_EQ(copiedRoot->target.Get(), (*copy)->Find("Body/Head"));
    EXPECT_EQ(copiedRoot->partner.Get(), (*copy)->Find("Body")->GetComponent<Spinner>());
    auto* copiedBody = (*copy)->Find("Body")->GetComponent<Spinner>();
    // This object is not part of the copied tree and has no counterpart there, so the reference
    // keeps pointing to it.
    EXPECT_EQ(copiedBody->target.Get(), &outside);
    EXPECT_FLOAT_EQ(copiedBody->speed, 4);
    EXPECT_EQ((*copy)->tag(), "Enemy");
}

TEST_F(PrefabTest, UnreferencedAssetsAreReleased) {
    Write("Enemy", ENEMY);
    // The database is shared by the whole process, and the counts below are totals, so they rely
    // on nothing else being loaded at this point.
    auto& assets = engine::AssetDatabase::Get();
    {
        // The handle keeps the asset in use until the block ends, so the first ReleaseUnused finds
        // nothing to drop.
        auto held = assets.Load<engine::PrefabAsset>("Prefab/Enemy");
        ASSERT_TRUE(held);
        EXPECT_EQ(assets.ReleaseUnused(), 0);
        EXPECT_EQ(assets.LoadedCount(), 1);
    }
    // Losing the last handle does not unload the asset by itself: it stays loaded until this call,
    // which returns the number released.
    EXPECT_EQ(assets.ReleaseUnused(), 1);
    EXPECT_EQ(assets.LoadedCount(), 0);
}

}  // namespace
}  // namespace enginetest
