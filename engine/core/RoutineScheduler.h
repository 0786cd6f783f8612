#pragma once
// Runs the routines of a World. One task per started routine; a task holds the stack of
// coroutine frames (a routine awaiting another runs it inline on top of the stack).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

struct RoutineTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::vector<std::coroutine_handle<>> stack;  // bottom = the started routine
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> pred;
    int frameArmed = 0;           // frame in which the wait was requested
    std::uint64_t passArmed = 0;  // end-of-frame pass in which EndOfFrame was requested
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    bool done = false;
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    /// Starts `r` for `owner` and runs it to its first suspension.
    RoutineHandle Start(Routine r, Component* owner);
    void Stop(RoutineHandle h);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle h) const;
    /// Resumes every routine whose wait is over (the frame's routine phase).
    void ResumeFrame();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    std::size_t Count() const { return tasks_.size(); }

    /// The world's clock, which the waits measure against (not owned).
    const Time& time() const { return time_; }
    /// The scheduler whose routine is running now (awaiters use it).
    static RoutineScheduler* Current();
    std::uint64_t endOfFramePass() const { return pass_; }

  private:
    void Run(RoutineTask& t);
    void DestroyTask(RoutineTask& t);
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
    std::uint64_t pass_ = 0;
};

}  // namespace engine
