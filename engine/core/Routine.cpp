/*
 * Implements the coroutine side of routines: what happens when one suspends, awaits another or
 * ends. Each wait only writes its condition into the RoutineTask and returns control to whoever
 * resumed the coroutine; the scheduler tests that condition later. Awaiting a Routine pushes its
 * frame on the task's stack and jumps into it, and its end pops that frame and jumps back to the
 * caller.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
RoutineTask& TaskOf(Routine::Handle h) {
    return *h.promise().task;
}
const Time& NowTime() {
    return RoutineScheduler::Current()->time();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Write(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Write("routine ended by an unknown exception");
    }
    // final_suspend runs next, and FinalAwaiter reads this flag to end the callers too.
    if (task) task->failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineTask* task = h.promise().task;
    std::coroutine_handle<> parent = h.promise().parent;
    if (task && !task->stack.empty()) task->stack.pop_back();
    // Task and parent were copied out first because the promise lives in the frame freed here.
    h.destroy();
    if (!task) return std::noop_coroutine();
    if (task->failed || !parent) {
        // A failed inner routine ends the whole task: its callers never see it finish.
        if (task->failed) {
            while (!task->stack.empty()) {
                task->stack.back().destroy();
                task->stack.pop_back();
            }
        }
        if (task->stack.empty()) task->done = true;
        return std::noop_coroutine();
    }
    return parent;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    // Release takes the frame from the Routine object, whose destructor would otherwise destroy it
    // a second time.
    Handle child = Release();
    RoutineTask* task = caller.promise().task;
    child.promise().task = task;
    child.promise().parent = caller;
    task->stack.push_back(child);
    task->wait = WaitKind::None;
    return child;
}

void Wait::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.wait = WaitKind::GameTime;
    // At time 10.0, Wait(0.5f) ends at 10.5; frameArmed also keeps Wait(0) from resuming in the
    // same frame.
    t.until = NowTime().time() + seconds;
    t.frameArmed = NowTime().frameCount();
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.wait = WaitKind::RealTime;
    t.until = NowTime().realtimeSinceStartup() + seconds;
    t.frameArmed = NowTime().frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.wait = WaitKind::NextFrame;
    t.frameArmed = NowTime().frameCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.wait = WaitKind::EndOfFrame;
    t.passArmed = RoutineScheduler::Current()->endOfFramePass();
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineTask& t = TaskOf(h);
    t.wait = WaitKind::Until;
    t.pred = pred;
    t.frameArmed = NowTime().frameCount();
}

}  // namespace engine
