/*
 * Keeps the tasks of started routines and resumes them in two phases, ResumeFrame for timed and
 * conditional waits and ResumeEndOfFrame for the end of the frame. Both go through Run, which
 * resumes the innermost coroutine and cleans up if the task ended or was stopped. Finished tasks
 * are only marked done; Sweep frees them once resumeDepth_ is back to zero, so the resume loops
 * and running coroutines keep the tasks they still use.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

namespace {
thread_local RoutineScheduler* tCurrent = nullptr;
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) DestroyTask(*t);
}

RoutineScheduler* RoutineScheduler::Current() {
    return tCurrent;
}

RoutineHandle RoutineScheduler::Start(Routine r, Component* owner) {
    Routine::Handle h = r.Release();
    if (!h) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->stack.push_back(h);
    h.promise().task = task.get();
    RoutineTask& t = *task;
    tasks_.push_back(std::move(task));
    // The task is read after its first run: a routine that ends in it must not be swept (and
    // its task freed) before then.
    ++resumeDepth_;
    Run(t);
    --resumeDepth_;
    const RoutineHandle handle = t.done ? RoutineHandle{} : RoutineHandle{t.id};
    if (resumeDepth_ == 0) Sweep();
    return handle;
}

void RoutineScheduler::Run(RoutineTask& t) {
    if (t.done || t.stack.empty()) return;
    RoutineScheduler* prev = tCurrent;
    // Awaiters reach the clock through tCurrent. The earlier value is restored afterwards because
    // a routine may start another, which nests Run calls.
    tCurrent = this;
    ++resumeDepth_;
    t.running = true;
    // Cleared before resuming, since the coroutine sets its next wait while it runs.
    t.wait = WaitKind::None;
    t.pred = nullptr;
    t.stack.back().resume();
    t.running = false;
    --resumeDepth_;
    tCurrent = prev;
    if (t.stopRequested || t.stack.empty()) DestroyTask(t);
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::DestroyTask(RoutineTask& t) {
    if (t.running) {
        // Stopped from inside itself: its frame is destroyed as soon as it suspends.
        t.stopRequested = true;
        return;
    }
    // Innermost frame first, so a callee is gone before the frame that awaited it.
    while (!t.stack.empty()) {
        t.stack.back().destroy();
        t.stack.pop_back();
    }
    t.pred = nullptr;
    t.done = true;
}

void RoutineScheduler::Sweep() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->done; });
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!h) return;
    for (auto& t : tasks_)
        if (t->id == h.id && !t->done) {
            DestroyTask(*t);
            break;
        }
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->done) DestroyTask(*t);
    if (resumeDepth_ == 0) Sweep();
}

// A task asked to stop while it runs already counts as not running.
bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    if (!h) return false;
    for (auto& t : tasks_)
        if (t->id == h.id) return !t->done && !t->stopRequested;
    return false;
}

void RoutineScheduler::ResumeFrame() {
    const int frame = time_.frameCount();
    // Keeps Run and Stop from sweeping, which would shift the indices of this loop.
    ++resumeDepth_;
    // Index loop: routines may start new routines (appended) while we walk.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.done || t.running) continue;
        bool ready = false;
        switch (t.wait) {
            case WaitKind::GameTime:
                // The 1e-6 lets a wait end when the clock is a rounding error short of until.
                ready = frame > t.frameArmed && time_.time() + 1e-6 >= t.until;
                break;
            case WaitKind::RealTime:
                ready = frame > t.frameArmed && time_.realtimeSinceStartup() + 1e-6 >= t.until;
                break;
            case WaitKind::NextFrame:
                ready = frame > t.frameArmed;
                break;
            case WaitKind::Until:
                ready = frame > t.frameArmed && t.pred && t.pred();
                break;
            default:
                break;
        }
        if (ready) Run(t);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++pass_;
    ++resumeDepth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        // With pass_ raised from 4 to 5, a wait armed at 4 resumes; one armed again during this
        // pass holds 5 and stays until the next.
        if (!t.done && !t.running && t.wait == WaitKind::EndOfFrame && t.passArmed < pass_) Run(t);
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Sweep();
}

}  // namespace engine
