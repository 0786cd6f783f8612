#pragma once
// A parameterless callback that knows which callback it is, so a list of them can remove one
// again (std::function cannot be compared). Every Action made from a callable is a callback
// of its own; its copies are the same callback. Keep the Action you subscribed and hand the
// same one back to unsubscribe.
#include <functional>
#include <memory>
#include <utility>

class Action {
  public:
    /// An empty action: calling it does nothing, lists ignore it.
    Action() = default;
    /// A new callback running `fn` (an empty `fn` gives an empty action).
    explicit Action(std::function<void()> fn)
        : fn_(fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr) {}

    /// Runs the callback; nothing for an empty action.
    void operator()() const {
        if (fn_) (*fn_)();
    }
    explicit operator bool() const { return fn_ != nullptr; }
    /// True for copies of the same callback (two empty actions are equal too).
    friend bool operator==(const Action& a, const Action& b) { return a.fn_ == b.fn_; }

  private:
    std::shared_ptr<const std::function<void()>> fn_;
};
