#pragma once
// A callback that runs at most once, however many times and from however many threads it is
// called: the first call runs it, every later call does nothing and writes a log line (a
// second call is a fault in the caller, never a second reward). Copies share the one call, so
// it can travel through std::function and MainThreadQueue::Post.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class OnceCallback {
  public:
    /// Wraps `fn` (taken over); `name` names it in the log line of a repeated call.
    OnceCallback(std::string name, std::function<void(Args...)> fn)
        : state_(std::make_shared<State>(std::move(name), std::move(fn))) {}

    /// Runs the callback on the calling thread the first time this or any copy is called;
    /// later calls do nothing but log. Thread-safe.
    void operator()(Args... args) const {
        if (state_->called.exchange(true, std::memory_order_acq_rel)) {
            Log::Write("callback '" + state_->name + "' was called again; the call is ignored");
            return;
        }
        // Only the first caller gets here: it takes the function, so what it holds is freed
        // once it has run.
        auto fn = std::move(state_->fn);
        state_->fn = nullptr;
        if (fn) fn(args...);
    }

  private:
    struct State {
        State(std::string n, std::function<void(Args...)> f)
            : name(std::move(n)), fn(std::move(f)) {}
        const std::string name;
        std::function<void(Args...)> fn;
        std::atomic<bool> called{false};
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
