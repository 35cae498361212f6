/*
 * Runs coroutines on a component and checks in which frame each one resumes, or that it never
 * does. A routine is started through StartRoutine, then frames are run by hand, and what it wrote
 * through its pointer parameters is compared with the expected result. Those targets are locals of
 * the test, so they have to outlive the routine. A mark of -1 means the routine has not got past
 * its wait.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"

namespace enginetest {
namespace {

using engine::Routine;

class RoutineTest : public EngineTest, public ::testing::Test {
protected:
    engine::Component& Owner() {
        if (!m_owner) m_owner = scene().CreateObject("owner").AddComponent<engine::Component>();
        return *m_owner;
    }
    long long frame() { return engine.time().frameCount; }

    engine::Component* m_owner = nullptr;
};

Routine WaitThenMark(double seconds, long long* at, engine::Engine* e) {
    co_await engine::WaitSeconds(seconds);
    *at = e->time().frameCount;
}

TEST_F(RoutineTest, WaitsResumeInTheRightFrame) {
    struct Case {
        double seconds;
        // A wait that ends between frames resumes in the next one: 0.02 s is 1.2 frames at 60 a
        // second, so it ends in frame 2.
        long long frame;
    };
    // 60 frames a second: a wait of 1 s started in frame 0 ends in frame 60;
    // a zero wait still yields to the next frame.
    for (const Case c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.0, 1}, Case{0.02, 2}}) {
        // Each case needs its own engine so that its wait starts in frame 0 and the frame count
        // equals the length of the wait.
        engine::Engine fresh(std::make_unique<engine::SimulatedClock>());
        auto& owner = *fresh.scene().CreateObject("o").AddComponent<engine::Component>();
        long long at = -1;
        (void)owner.StartRoutine(WaitThenMark(c.seconds, &at, &fresh));
        for (int i = 0; i < 90 && at < 0; ++i) fresh.RunFrame();
        EXPECT_EQ(at, c.frame) << c.seconds << " s";
    }
}

TEST_F(RoutineTest, GameTimeWaitsStopWithTimeScaleAndRealTimeWaitsDoNot) {
    long long gameAt = -1;
    long long realAt = -1;
    (void)Owner().StartRoutine(WaitThenMark(0.5, &gameAt, &engine));
    // The pointers come in as parameters because a coroutine copies those into its own frame,
    // while captures would stay in the lambda object.
    auto real = [](long long* at, engine::Engine* e) -> Routine {
        co_await engine::WaitSecondsRealtime(0.5);
        *at = e->time().frameCount;
    };
    (void)Owner().StartRoutine(real(&realAt, &engine));
    engine.time().timeScale = 0.0f;
    Frames(40);
    EXPECT_EQ(gameAt, -1);
    EXPECT_EQ(realAt, 30);
    engine.time().timeScale = 1.0f;
    Frames(40);
    // The 40 stopped frames add nothing to the game-time wait, so its 30 frames all come
    // afterwards: 40 + 30 = 70.
    EXPECT_EQ(gameAt, 70);
}

Routine Child(std::vector<int>* log) {
    log->push_back(1);
    co_await engine::NextFrame();
    log->push_back(2);
}

Routine Parent(std::vector<int>* log, bool* flag) {
    co_await Child(log);
    log->push_back(3);
    // The condition reads through the pointer, so a change the test makes between frames is seen.
    co_await engine::WaitUntil([flag] { return *flag; });
    log->push_back(4);
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
    std::vector<int> log;
    bool flag = false;
    auto handle = Owner().StartRoutine(Parent(&log, &flag));
    EXPECT_EQ(log, (std::vector<int>{1}));  // runs at once up to its first wait
    Frames(1);
    // The child's end resumes the parent within the same frame, so 2 and 3 arrive together.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    Frames(5);
    EXPECT_TRUE(handle.IsRunning());
    flag = true;
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppedByHandleDeactivationAndDestruction) {
    enum class How { Handle, Deactivate, Destroy };
    for (How how : {How::Handle, How::Deactivate, How::Destroy}) {
        engine::Engine fresh(std::make_unique<engine::SimulatedClock>());
        engine::GameObject& o = fresh.scene().CreateObject("o");
        auto& owner = *o.AddComponent<engine::Component>();
        long long at = -1;
        // The wait is 6 frames long and is cut off after one, so the 30 frames run below would
        // show a routine that was still alive.
        auto handle = owner.StartRoutine(WaitThenMark(0.1, &at, &fresh));
        fresh.RunFrame();
        if (how == How::Handle) handle.Stop();
        if (how == How::Deactivate) o.SetActive(false);
        if (how == How::Destroy) fresh.scene().Destroy(o);
        for (int i = 0; i < 30; ++i) fresh.RunFrame();
        // Switching the object on again must not bring the stopped routine back.
        if (how == How::Deactivate) o.SetActive(true);
        for (int i = 0; i < 30; ++i) fresh.RunFrame();
        EXPECT_EQ(at, -1) << static_cast<int>(how);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsCleanly) {
    engine::GameObject& o = scene().CreateObject("o");
    auto& owner = *o.AddComponent<engine::Component>();
    int after = 0;
    auto selfKill = [](engine::GameObject* obj, int* afterPtr) -> Routine {
        co_await engine::NextFrame();
        // The owner goes while its routine is still executing, so the routine must not touch obj
        // again; it runs on to its next wait and is never resumed from there.
        obj->scene().DestroyImmediate(*obj);
        co_await engine::NextFrame();
        ++*afterPtr;
    };
    (void)owner.StartRoutine(selfKill(&o, &after));
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.scene().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutines) {
    engine::GameObject& o = scene().CreateObject("o");
    auto& owner = *o.AddComponent<engine::Component>();
    o.SetActive(false);
    long long at = -1;
    // A zero wait would mark frame 1 if the routine had started, so three frames are enough to
    // tell.
    auto handle = owner.StartRoutine(WaitThenMark(0.0, &at, &engine));
    EXPECT_FALSE(handle.IsRunning());
    Frames(3);
    EXPECT_EQ(at, -1);
}

}  // namespace
}  // namespace enginetest
