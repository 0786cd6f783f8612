#pragma once
// The source side of an observable saved value (a coin balance, a booster count): it owns
// the value and its subscribers. A change is announced by OnUpdate, which saves the value and
// then calls every subscriber synchronously; subscribers read Value themselves.
#include "src/common/Action.h"
#include "src/common/ActionList.h"

template <class T>
class ISubscribeAble {
  public:
    virtual ~ISubscribeAble() = default;

    /// The current value.
    virtual T Value() const = 0;
    /// The subscribers, in the order they subscribed (may be empty).
    virtual const ActionList& Callback() const = 0;
    /// Announces a change: saves the value, then calls every subscriber once, in order.
    virtual void OnUpdate() = 0;
    /// Appends `action` to the subscribers (twice subscribed is twice called).
    virtual void SubscribeOnUpdate(Action action) = 0;
    /// Removes the most recent occurrence of `action`; nothing when it is not subscribed.
    virtual void UnSubscribeOnUpdate(const Action& action) = 0;
};
