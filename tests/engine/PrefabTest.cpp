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

struct Spinner : engine::Component {
    float speed = 0;
    int turns = 0;
    bool clockwise = false;
    std::string label;
    glm::vec4 tint{1.0f};
    std::vector<int> steps;
    engine::Ref<GameObject> target;
    engine::Ref<Spinner> partner;
    bool awakeSawSpeed = false;
    void Awake() override { awakeSawSpeed = speed != 0; }
};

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

class PrefabTest : public EngineTest, public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& json) { m_data.WritePrefab(name, json); }

    TempDataFolder m_data{"glimrath-prefab"};
};

const char* ENEMY = R"({
  "name": "Enemy", "tag": "Enemy",
  "components": [{"type": "TestSpinner", "speed": 2.5, "target": "Body/Head", "partner": "Body"}],
  "children": [{"name": "Body", "components": [{"type": "TestSpinner", "turns": 1, "enabled": false}],
                "children": [{"name": "Head", "transform": {"position": [0, 1]}}]}]
})";

TEST_F(PrefabTest, LoadsFieldsReferencesAndNestedInstancesWithOverrides) {
    Write("Enemy", ENEMY);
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
    EXPECT_NEAR(l->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(l->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l->target.Get(), left->Find("Body/Head"));
    EXPECT_EQ(l->partner.Get(), left->Find("Body")->GetComponent<Spinner>());
    EXPECT_FALSE(left->Find("Body/Head")->activeSelf());
    EXPECT_NEAR(left->transform().localAngleZ(), 90, 1e-4);
    EXPECT_FLOAT_EQ(right->GetComponent<Spinner>()->speed, 2.5f);
    EXPECT_FALSE(right->Find("Body")->GetComponent<Spinner>()->enabled());
    EXPECT_TRUE(right->GetComponent<Spinner>()->enabled());
    EXPECT_TRUE(right->Find("Body/Head")->activeSelf());
    EXPECT_EQ(right->tag(), "Enemy");
}

TEST_F(PrefabTest, LoadErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* document;
        const char* expected;
    };
    const Case cases[] = {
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
    Write("Enemy", ENEMY);
    for (const Case& c : cases) {
        engine::AssetDatabase::Get().Clear();
        Write("Bad", c.document);
        auto result = engine::Instantiate(scene(), "Prefab/Bad");
        ASSERT_FALSE(result) << c.document;
        EXPECT_NE(result.error().message.find(c.expected), std::string::npos)
            << c.document << " gave: " << result.error().message;
        EXPECT_EQ(scene().ObjectCount(), 0) << "a failed load leaves nothing behind";
    }
}

TEST_F(PrefabTest, SpawnedCopyRemapsInnerReferencesAndKeepsOuterOnes) {
    Write("Enemy", ENEMY);
    auto original = engine::Instantiate(scene(), "Prefab/Enemy");
    ASSERT_TRUE(original);
    GameObject& outside = scene().CreateObject("outside");
    auto* body = (*original)->Find("Body")->GetComponent<Spinner>();
    body->target = &outside;
    body->speed = 4;

    auto copy = engine::Instantiate(**original);
    ASSERT_TRUE(copy) << copy.error().message;
    EXPECT_NE(*copy, *original);
    auto* copiedRoot = (*copy)->GetComponent<Spinner>();
    EXPECT_EQ(copiedRoot->target.Get(), (*copy)->Find("Body/Head"));
    EXPECT_EQ(copiedRoot->partner.Get(), (*copy)->Find("Body")->GetComponent<Spinner>());
    auto* copiedBody = (*copy)->Find("Body")->GetComponent<Spinner>();
    EXPECT_EQ(copiedBody->target.Get(), &outside);
    EXPECT_FLOAT_EQ(copiedBody->speed, 4);
    EXPECT_EQ((*copy)->tag(), "Enemy");
}

TEST_F(PrefabTest, UnreferencedAssetsAreReleased) {
    Write("Enemy", ENEMY);
    auto& assets = engine::AssetDatabase::Get();
    {
        auto held = assets.Load<engine::PrefabAsset>("Prefab/Enemy");
        ASSERT_TRUE(held);
        EXPECT_EQ(assets.ReleaseUnused(), 0);
        EXPECT_EQ(assets.LoadedCount(), 1);
    }
    EXPECT_EQ(assets.ReleaseUnused(), 1);
    EXPECT_EQ(assets.LoadedCount(), 0);
}

}  // namespace
}  // namespace enginetest
