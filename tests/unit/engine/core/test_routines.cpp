// Routines: waits in game and real time, time scale, nesting, stop on deactivation.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Has no behaviour of its own. Routines are started on a component and stop with it, so the tests
// need one to own them.
class Host : public Component {
    ZORVIK_COMPONENT(Host)
};

// A frame-local guard: counts live frames so tests see that stopped frames are freed.
struct FrameGuard {
    int& live;
    explicit FrameGuard(int& l) : live(l) { ++live; }
    ~FrameGuard() { --live; }
};

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    // These members are initialised in the order they are declared: the object needs the world,
    // and the host needs the object. Reordering them would use a member before it exists.
    Object& obj = world.CreateObject("host");
    Host& host = obj.AddComponent<Host>();
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
};

// The seconds and the flag are copied into the coroutine's frame, but marks is kept as a
// reference, so the caller's counter must outlive the routine.
Routine WaitThenMark(float s, bool realtime, int& marks) {
    if (realtime)
        co_await WaitRealtime{s};
    else
        co_await Wait{s};
    ++marks;
}

TEST_F(RoutineTest, GameTimeWaitFollowsTimeScaleButRealTimeDoesNot) {
    struct Case {
        float scale;
        bool realtime;
        int framesBefore;
    };
    // 0.5 s at 0.02 s frames = 25 frames; at time scale 0.5 game time needs 50.
    for (Case c : {Case{1.f, false, 24}, Case{0.5f, false, 49}, Case{0.5f, true, 24}}) {
        // A world per case, so that neither the time scale nor elapsed time carries over from the
        // case before.
        World w;
        w.time.timeScale = c.scale;
        Host& h = w.CreateObject("h").AddComponent<Host>();
        int marks = 0;
        h.StartRoutine(WaitThenMark(0.5f, c.realtime, marks));
        for (int i = 0; i < c.framesBefore; ++i) w.Tick(0.02f);
        EXPECT_EQ(marks, 0) << "scale " << c.scale << " realtime " << c.realtime;
        w.Tick(0.02f);
        EXPECT_EQ(marks, 1) << "scale " << c.scale << " realtime " << c.realtime;
    }
}

TEST_F(RoutineTest, PausedWorldHoldsGameTimeWaits) {
    int marks = 0;
    host.StartRoutine(WaitThenMark(0.1f, false, marks));
    world.paused = true;
    // 20 frames would be 0.4 s, four times the wait, so only the pause can explain that nothing
    // happened. The 5 frames afterwards make up the full 0.1 s.
    Frames(20);
    EXPECT_EQ(marks, 0);
    world.paused = false;
    Frames(5);
    EXPECT_EQ(marks, 1);
}

Routine Inner(std::vector<int>& trace) {
    trace.push_back(2);
    co_await NextFrame{};
    trace.push_back(3);
}

Routine Outer(std::vector<int>& trace) {
    trace.push_back(1);
    co_await Inner(trace);
    trace.push_back(4);
    co_await EndOfFrame{};
    trace.push_back(5);
}

TEST_F(RoutineTest, NestedAwaitRunsInlineAndContinues) {
    std::vector<int> trace;
    RoutineHandle h = host.StartRoutine(Outer(trace));
    // StartRoutine runs the body at once, into the nested routine, up to the first real suspension
    // at NextFrame.
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    EXPECT_TRUE(host.IsRunning(h));
    Frames(1);
    // One tick is enough for the rest: Inner resumes and ends, Outer goes on in the same step, and
    // its EndOfFrame wait is met later in that tick.
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(host.IsRunning(h));
}

Routine Guarded(int& live, int& after) {
    // The guard lives in the coroutine's frame, so the count drops only when that frame is
    // destroyed, whether the routine finished or was stopped.
    FrameGuard g(live);
    co_await Wait{10.f};
    ++after;
}

Routine GuardedOuter(int& live, int& after) {
    FrameGuard g(live);
    co_await Guarded(live, after);
    ++after;
}

TEST_F(RoutineTest, DeactivationStopsAndFreesEveryFrameAtOnce) {
    int live = 0, after = 0;
    RoutineHandle h = host.StartRoutine(GuardedOuter(live, after));
    EXPECT_EQ(live, 2);
    obj.SetActive(false);
    // Checked without a tick in between: both the outer and the nested frame are freed inside
    // SetActive.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(host.IsRunning(h));
    obj.SetActive(true);
    // 600 frames are 12 s, longer than the 10 s wait, so a routine that had survived or been
    // resumed by the reactivation would show in after.
    Frames(600);
    EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, StopByHandleAndDestroyOwner) {
    int live = 0, after = 0;
    RoutineHandle a = host.StartRoutine(Guarded(live, after));
    RoutineHandle b = host.StartRoutine(Guarded(live, after));
    host.StopRoutine(a);
    EXPECT_FALSE(host.IsRunning(a));
    EXPECT_TRUE(host.IsRunning(b));
    EXPECT_EQ(live, 1);
    world.Destroy(obj);
    Frames(1);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndInactiveOwnerStartsNothing) {
    bool flag = false;
    int marks = 0;
    // Takes the flag and the counter as parameters and captures nothing. Parameters are kept in
    // the coroutine's frame, whereas captures would stay in the lambda object and be lost with it.
    auto r = [](bool& f, int& m) -> Routine {
        co_await WaitUntil{[&f] { return f; }};
        ++m;
    };
    host.StartRoutine(r(flag, marks));
    Frames(3);
    EXPECT_EQ(marks, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(marks, 1);
    obj.SetActive(false);
    // On an inactive owner the handle is empty and the body does not run. The flag is already
    // true, so a routine that did start would have nothing to wait for.
    EXPECT_FALSE(host.StartRoutine(r(flag, marks)));
    EXPECT_EQ(marks, 1);
}

// The handle is taken by reference because it is assigned only after StartRoutine returns. The
// first wait makes sure that has happened before the routine reads it.
Routine SelfStopping(Host& h, RoutineHandle& self, int& after) {
    co_await NextFrame{};
    h.StopRoutine(self);  // stopping itself ends it at its next suspension
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    int after = 0;
    RoutineHandle self;
    self = host.StartRoutine(SelfStopping(host, self, after));
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.routines().Count(), 0u);
}

Routine EndsAtOnce(int& marks) {
    ++marks;
    co_return;
}

Routine StartsOneThatEndsAtOnce(Host& h, int& marks, bool& handleEmpty) {
    // The nested routine is over before StartRoutine returns, so there is nothing left to refer to
    // and the handle must be empty.
    handleEmpty = !h.StartRoutine(EndsAtOnce(marks));
    co_await NextFrame{};
    ++marks;
}

TEST_F(RoutineTest, ARoutineThatEndsInItsFirstRunGivesNoHandleAndLeavesNoTask) {
    int marks = 0;
    EXPECT_FALSE(host.StartRoutine(EndsAtOnce(marks)));  // swept at the top level
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(world.routines().Count(), 0u);
    bool handleEmpty = false;
    EXPECT_TRUE(host.StartRoutine(StartsOneThatEndsAtOnce(host, marks, handleEmpty)));
    EXPECT_TRUE(handleEmpty) << "started from inside another routine";
    // One mark comes from the routine started at the top level and one from the nested start. The
    // outer routine is still waiting and adds the third in the next frame.
    EXPECT_EQ(marks, 2);
    Frames(2);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
