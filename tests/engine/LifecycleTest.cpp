/*
 * Checks when the engine calls component handlers and when activation, destruction and scene
 * changes take effect. Tests attach Recorders that share one event list, run whole frames and then
 * compare or count the entries, often clearing the list between steps so that an expectation
 * covers the latest action. Others read the outcome straight from the scene: references, lookups,
 * roots and world poses.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/scene/GameObject.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using Events = std::vector<std::string>;

// The log outlives the engine, whose teardown still reports to it.
struct EventLog {
    Events events;
};

// Bases are built left to right and destroyed in reverse, so EventLog must stay ahead of
// EngineTest for the list to be alive during the engine's teardown.
class LifecycleTest : public EventLog, public EngineTest, public ::testing::Test {
protected:
    // The list and label are set before Attach, because attaching to an active object calls Awake
    // and OnEnable at once and those entries would otherwise be lost. The object takes ownership;
    // the returned pointer is borrowed.
    Recorder* Add(GameObject& o, const std::string& label) {
        auto r = std::make_unique<Recorder>();
        r->events = &events;
        r->label = label;
        return static_cast<Recorder*>(o.Attach(std::move(r)));
    }
};

TEST_F(LifecycleTest, FirstFramesRunHandlersInOrder) {
    GameObject& o = scene().CreateObject("o");
    Add(o, "");
    EXPECT_EQ(events, (Events{"Awake", "OnEnable"}));
    events.clear();
    Frames(1);
    // The first frame of 1/60 s holds no 0.02 s physics step yet.
    EXPECT_EQ(events, (Events{"Start", "Update", "LateUpdate"}));
    events.clear();
    Frames(1);
    // Two frames make 2/60 s, about 0.033 s, so one 0.02 s physics step is now due, and it runs
    // ahead of Update. Start does not come again.
    EXPECT_EQ(events, (Events{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndHierarchyCounts) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent);
    // The parent is switched off before the component is attached, so even Awake is held back
    // although the child's own active flag was not touched.
    parent.SetActive(false);
    Add(child, "c");
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(events, (Events{"c.Awake", "c.OnEnable"}));
    events.clear();
    parent.SetActive(false);
    EXPECT_EQ(events, (Events{"c.OnDisable"}));
    events.clear();
    Frames(1);
    EXPECT_TRUE(events.empty());
    parent.SetActive(true);
    Frames(1);
    // Awake runs once in a component's life; Start waited for the first active frame.
    ASSERT_GE(events.size(), 2u);
    // Just the head of the list is compared, as the frame's other handlers follow these two.
    EXPECT_EQ(events[0], "c.OnEnable");
    EXPECT_EQ(events[1], "c.Start");
    EXPECT_EQ(std::count(events.begin(), events.end(), "c.Awake"), 0);
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateDoesNot) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    Add(a, "a");
    Add(b, "b");
    Frames(1);
    events.clear();
    // A Ref turns false once its object is gone, so it can still be asked after the plain
    // references a and b dangle.
    Ref<GameObject> refA(&a);
    Ref<GameObject> refB(&b);

    scene().Destroy(a);
    EXPECT_TRUE(refA);  // still there for the rest of the frame
    Frames(1);
    EXPECT_FALSE(refA);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.OnDestroy"), 1);
    // Destroy was called between two frames, so the object still gets one full frame, with its
    // Update, before it is removed at the end.
    EXPECT_EQ(std::count(events.begin(), events.end(), "a.Update"), 1);

    events.clear();
    scene().DestroyImmediate(b);
    EXPECT_FALSE(refB);
    // No frame ran since the call: DestroyImmediate sends both events before it returns, OnDisable
    // first.
    EXPECT_EQ(events, (Events{"b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 0);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsFrameHandlersButNotItsObject) {
    GameObject& o = scene().CreateObject("o");
    Recorder* r = Add(o, "");
    Frames(1);
    events.clear();
    r->SetEnabled(false);
    EXPECT_EQ(events, (Events{"OnDisable"}));
    Frames(2);
    // SetEnabled reports the change at once, and the two frames run while disabled add nothing to
    // the list.
    EXPECT_EQ(events, (Events{"OnDisable"}));
    r->SetEnabled(true);
    EXPECT_EQ(events, (Events{"OnDisable", "OnEnable"}));
    EXPECT_TRUE(o.activeInHierarchy());
}

// Handles no frame phase at all.
class Quiet : public engine::Component {};

// Quiet components sit between the recorders, so the order is also checked with neighbours that
// take part in no phase.
TEST_F(LifecycleTest, FrameHandlersKeepTheAttachOrderWhileComponentsComeAndGo) {
    GameObject& a = scene().CreateObject("a");
    Add(a, "a");
    a.AddComponent<Quiet>();
    GameObject& b = scene().CreateObject("b");
    Add(b, "b");
    b.AddComponent<Quiet>();
    Add(scene().CreateObject("c"), "c");
    Frames(1);
    events.clear();
    Frames(1);
    // Returns the Update and LateUpdate entries in order and empties the log, so a call covers
    // what happened since the last one. The dot in the suffix matters: "a.FixedUpdate" ends with
    // "Update" but not with ".Update".
    const auto updates = [&] {
        Events found;
        for (const std::string& e : events) {
            if (e.ends_with(".Update") || e.ends_with(".LateUpdate")) found.push_back(e);
        }
        events.clear();
        return found;
    };
    EXPECT_EQ(updates(), (Events{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                 "c.LateUpdate"}));
    scene().Destroy(b);
    Frames(1);
    // Throws away the entries of the frame in which b was still waiting for its removal.
    updates();
    // The removal closed b's slot; one attached after it comes last.
    Add(a, "a2");
    Frames(1);
    // a2 sits on object a yet runs after c: the order follows the time of attaching, not the
    // object.
    EXPECT_EQ(updates(), (Events{"a.Update", "c.Update", "a2.Update", "a.LateUpdate",
                                 "c.LateUpdate", "a2.LateUpdate"}));
}

// Destroys the victim and then its own object from inside Update. Its own object goes last, so
// that no member is read after the component may be gone.
class SelfDestroyer : public engine::Component {
public:
    engine::Ref<GameObject> victim;
    void Update() override {
        if (GameObject* v = victim.Get()) scene().DestroyImmediate(*v);
        scene().DestroyImmediate(gameObject());
    }
};

TEST_F(LifecycleTest, HandlersMayDestroyThemselvesAndOthersWhileTheSceneIsWalked) {
    GameObject& killer = scene().CreateObject("killer");
    GameObject& victim = scene().CreateObject("victim");
    // The killer's Update runs first: it was attached first.
    auto* k = killer.AddComponent<SelfDestroyer>();
    Add(victim, "v");
    // Set after attaching but before the first frame, which is early enough because Update is the
    // first to read it.
    k->victim = &victim;
    Frames(3);
    EXPECT_EQ(scene().ObjectCount(), 0);
    // The victim's component was due later in the same walk, so it must be skipped once destroyed.
    // The further frames check that the walk holds up afterwards.
    EXPECT_EQ(std::count(events.begin(), events.end(), "v.Update"), 0);
}

TEST_F(LifecycleTest, RefToDestroyedComponentIsAbsentButEqualityHolds) {
    GameObject& o = scene().CreateObject("o");
    Recorder* r = Add(o, "r");
    Ref<Recorder> ref(r);
    Ref<Recorder> same(r);
    scene().DestroyImmediate(*r);
    EXPECT_FALSE(ref);
    // Both refs were made from the same component, and they still compare equal though neither
    // leads to it any more.
    EXPECT_EQ(ref, same);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(&o));
}

TEST_F(LifecycleTest, FindByTagTypeAndPathSkipInactiveUnlessAsked) {
    GameObject& root = scene().CreateObject("root");
    GameObject& arm = scene().CreateObject("Arm", &root);
    GameObject& fist = scene().CreateObject("Fist", &arm);
    fist.SetTag("Punch");
    Add(fist, "f");
    // The path starts below the object asked, so root's own name is not part of it.
    EXPECT_EQ(root.Find("Arm/Fist"), &fist);
    EXPECT_EQ(root.Find("Arm/Nope"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Punch"), &fist);
    EXPECT_NE(scene().FindObjectOfType<Recorder>(), nullptr);
    // Switching off the arm hides the fist as well: the searches go by the state of the whole
    // chain, not by the object's own flag.
    arm.SetActive(false);
    EXPECT_EQ(scene().FindWithTag("Punch"), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene().FindObjectOfType<Recorder>(GameObject::Inactive::Include), nullptr);
}

TEST_F(LifecycleTest, SceneChangeKeepsOnlySurvivingRoots) {
    GameObject& keep = scene().CreateObject("keep");
    scene().CreateObject("drop");
    GameObject& child = scene().CreateObject("child", &keep);
    scene().SurviveSceneChange(child);  // only roots can survive
    scene().SurviveSceneChange(keep);
    bool loaded = false;
    scene().ChangeScene([&](engine::Scene& s) {
        loaded = true;
        s.CreateObject("new");
    });
    Frames(1);
    EXPECT_TRUE(loaded);
    // "drop" is gone, and "child" lives on under "keep" without being a root. The survivor comes
    // before the object the callback created.
    ASSERT_EQ(scene().roots().size(), 2u);
    EXPECT_EQ(scene().roots()[0]->name(), "keep");
    EXPECT_EQ(scene().roots()[1]->name(), "new");
}

// Queues one action each time it is enabled, as its Update switches it off again. Both lambdas
// capture this, so the component must live until the second action has run, one frame after the
// first.
class EndOfFrameQueuer : public engine::Component {
public:
    Events* events = nullptr;
    Ref<GameObject> victim;
    void Update() override {
        scene().AtEndOfFrame([this] {
            events->push_back("action");
            if (GameObject* v = victim.Get()) scene().Destroy(*v);
            scene().AtEndOfFrame([this] { events->push_back("queued by the action"); });
        });
        SetEnabled(false);
    }
};

TEST_F(LifecycleTest, EndOfFrameActionsRunAfterEveryHandlerAndBeforeTheRemovals) {
    GameObject& queuer = scene().CreateObject("queuer");
    GameObject& late = scene().CreateObject("late");
    GameObject& victim = scene().CreateObject("victim");
    Add(late, "late");
    auto* q = queuer.AddComponent<EndOfFrameQueuer>();
    q->events = &events;
    q->victim = &victim;
    // Kept off during the first frame, so that the Start entries are out of the way before the
    // frame under test.
    q->SetEnabled(false);
    Add(victim, "victim");
    Frames(1);
    events.clear();
    q->SetEnabled(true);
    // Works on a copy of the log without FixedUpdate entries, since the number of physics steps in
    // a frame depends on the time elapsed.
    const auto withoutPhysicsSteps = [this] {
        Events frame = events;
        std::erase_if(frame, [](const std::string& e) { return e.ends_with(".FixedUpdate"); });
        return frame;
    };
    Frames(1);
    // The action came after the LateUpdate of a component attached after the
    // one that queued it, and what it destroyed was removed in the same frame.
    EXPECT_EQ(withoutPhysicsSteps(),
              (Events{"late.Update", "victim.Update", "late.LateUpdate", "victim.LateUpdate",
                      "action", "victim.OnDisable", "victim.OnDestroy"}));
    events.clear();
    Frames(1);
    // An action queued by an action waits for the end of the next frame. The queuer has disabled
    // itself, so "action" does not appear again.
    EXPECT_EQ(withoutPhysicsSteps(),
              (Events{"late.Update", "late.LateUpdate", "queued by the action"}));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPose) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    a.transform().SetLocalPosition({2, 0, 0});
    a.transform().SetLocalAngleZ(90);
    b.transform().SetLocalPosition({2, 1, 0});
    b.SetParent(&a);
    EXPECT_NEAR(b.transform().position().x, 2, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 1, 1e-5);
    // With a at (2, 0) turned by 90 degrees, its local x axis points along world y. b lies (0, 1)
    // away from it in the world, which is (1, 0) in a's own axes.
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().y, 0, 1e-5);
}

TEST_F(LifecycleTest, WorldPosesFollowEveryChangeUpTheChain) {
    // World values are kept between reads; each kind of change must reach
    // a grandchild that was read before it.
    GameObject& root = scene().CreateObject("root");
    GameObject& middle = scene().CreateObject("middle", &root);
    GameObject& leaf = scene().CreateObject("leaf", &middle);
    GameObject& other = scene().CreateObject("other");
    leaf.transform().SetLocalPosition({1, 0, 0});
    other.transform().SetLocalPosition({0, 5, 0});
    // Reading here after each change also fills the kept value that the next change must make
    // stale.
    const auto at = [&leaf] { return leaf.transform().position(); };
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };

    EXPECT_TRUE(near(at(), {1, 0, 0}));
    root.transform().SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(near(at(), {4, 0, 0})) << "the root moved";
    middle.transform().SetLocalAngleZ(90);
    // The leaf's offset (1, 0) turns into (0, 1), added to the root's (3, 0).
    EXPECT_TRUE(near(at(), {3, 1, 0})) << "the middle turned";
    EXPECT_NEAR(leaf.transform().angleZ(), 90, 1e-3);
    root.transform().SetLocalScale({2, 2, 2});
    // The scale doubles the offset below the root to (0, 2), while the root's own position stays
    // (3, 0).
    EXPECT_TRUE(near(at(), {3, 2, 0})) << "the root grew";
    middle.SetParent(&other, GameObject::Keep::Local);
    // Keep::Local leaves the middle at local zero, still turned by 90 degrees. The old root's
    // shift and scale drop out, so the leaf is at (0, 5) plus (0, 1).
    EXPECT_TRUE(near(at(), {0, 6, 0})) << "the middle changed parent";
    other.transform().SetPosition({0, 7, 0});
    EXPECT_TRUE(near(at(), {0, 8, 0})) << "the new parent was placed in the world";
}

}  // namespace
}  // namespace enginetest
