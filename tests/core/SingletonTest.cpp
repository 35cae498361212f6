/*
 * Checks how scene-bound, scene-surviving and plain singletons are found, created, replaced and
 * dropped. The two component classes count their set-up calls, so a test can tell a first
 * initialisation from a repeated one. The registered instances are shared static state, so the
 * fixture resets them before and after each test. The plain singleton needs no engine and is
 * tested without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "game/singleton/Immortal.h"
#include "game/singleton/SceneSingleton.h"
#include "game/singleton/Singleton.h"
#include "platform/log/Log.h"
#include "platform/scene/Field.h"

namespace {

class TestManager : public SceneSingleton<TestManager> {
public:
    int value = 0;
    int initCalls = 0;

protected:
    // Counts every call, including a repeated one on the instance that is already registered.
    void Init() override {
        SceneSingleton::Init();
        ++initCalls;
    }
};
const engine::TypeRegistration<TestManager> testManagerType("TestManager", [](auto& t) {
    t.Field("value", &TestManager::value);
});

class TestImmortal : public Immortal<TestImmortal> {
public:
    int onInitCalls = 0;

protected:
    void OnInit() override { ++onInitCalls; }
};
const engine::TypeRegistration<TestImmortal> testImmortalType("TestImmortal");

class SingletonTest : public enginetest::EngineTest, public ::testing::Test {
protected:
    SingletonTest() { singleton::ResetForNewRun(); }
    // A destructor body runs before the base classes are torn down, so the reset happens while the
    // engine still exists.
    ~SingletonTest() override { singleton::ResetForNewRun(); }
};

TEST_F(SingletonTest, TheFirstInstanceToInitWinsAndTheDuplicateGoesAtOnce) {
    engine::GameObject& first = scene().CreateObject("first");
    first.AddComponent<TestManager>()->value = 1;
    engine::GameObject& second = scene().CreateObject("second");
    engine::Ref<engine::GameObject> secondRef(&second);
    second.AddComponent<TestManager>();
    EXPECT_FALSE(secondRef);  // destroyed in its own Init, not at the end of the frame
    // The value 1 was set on the first component only, so it shows which of the two was kept.
    EXPECT_EQ(TestManager::instance()->value, 1);
    EXPECT_EQ(TestManager::instance()->object(), &first);
}

TEST_F(SingletonTest, AnInactiveManagerIsInitialisedByTheGetter) {
    engine::GameObject& holder = scene().CreateObject("holder");
    holder.SetActive(false);
    holder.AddComponent<TestManager>()->value = 7;
    // The query only reports a registered instance and does not search. The component exists, but
    // on an inactive object its Awake has not run.
    EXPECT_FALSE(TestManager::IsInstance());
    TestManager* found = TestManager::instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 7);
    EXPECT_EQ(found->initCalls, 1);
    EXPECT_EQ(found->InstanceID, found->GetInstanceID());
    holder.SetActive(true);  // its Awake finds itself registered: no second set-up
    // Init is entered a second time on activation, so code in an override must tolerate being
    // called twice on the same instance.
    EXPECT_EQ(found->initCalls, 2);
    EXPECT_EQ(TestManager::instance(), found);
}

TEST_F(SingletonTest, AMissingManagerIsCreatedOnAnObjectNamedAfterItsClass) {
    TestManager* created = TestManager::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "TestManager");
    EXPECT_EQ(created->value, 0);
    EXPECT_EQ(TestManager::instance(), created);
}

TEST_F(SingletonTest, DestroyingTheInstanceClearsItAndQuitStopsCreation) {
    TestManager* created = TestManager::instance();
    // Destroying the object clears the registration, so the next getter call builds a new manager
    // instead of returning a dangling pointer.
    scene().DestroyImmediate(created->gameObject());
    EXPECT_FALSE(TestManager::IsInstance());

    TestManager* again = TestManager::instance();
    // Quit comes before the second destruction, so the getter finds neither an instance nor
    // permission to create one.
    engine.Quit();
    scene().DestroyImmediate(again->gameObject());
    engine::log::Capture capture;
    EXPECT_EQ(TestManager::instance(), nullptr);  // not created again after quit
    EXPECT_TRUE(capture.Contains("SceneSingleton Instance Init ERROR - TestManager"));
}

TEST_F(SingletonTest, ImmortalRootsSurviveSceneChangesButChildrenDoNot) {
    engine::GameObject& parent = scene().CreateObject("parent");
    engine::GameObject& child = scene().CreateObject("child", &parent);
    auto* nested = child.AddComponent<TestImmortal>();
    EXPECT_EQ(TestImmortal::instance(), nested);
    EXPECT_EQ(nested->onInitCalls, 1);
    EXPECT_FALSE(parent.survivesSceneChange());

    // Only the registration is forgotten, while the component stays in the scene. The getter
    // therefore has to search and finds the nested one.
    singleton::ResetForNewRun();
    TestImmortal* root = TestImmortal::instance();  // child's copy is found first
    EXPECT_EQ(root, nested);
    // Destroying the parent takes the child with it, so the next getter call creates a new object.
    // That one is a root and survives scene changes.
    scene().DestroyImmediate(parent);
    TestImmortal* created = TestImmortal::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->gameObject().survivesSceneChange());
    engine.Quit();
    EXPECT_EQ(TestImmortal::instance(), created);  // kept after quit
}

struct Counter {
    int count = 0;
};

TEST(PlainSingletonTest, CreatedOnceOnFirstUse) {
    Counter* a = Singleton<Counter>::instance();
    // The count is written through one pointer and read through a fresh call, which shows that
    // both reach the same object.
    a->count = 3;
    EXPECT_EQ(Singleton<Counter>::instance(), a);
    EXPECT_EQ(Singleton<Counter>::instance()->count, 3);
}

}  // namespace
