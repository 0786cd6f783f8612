#pragma once
// The subscriber side of an observable saved value: a screen component that shows the
// value. It subscribes when its object becomes active and must unsubscribe when it becomes
// inactive or goes away (the source keeps no weak references). A component implementing it
// derives from engine::Component too; its OnEnable and OnDisable are the two hooks below.
template <class T>
class ISubscribe {
  public:
    virtual ~ISubscribe() = default;

    /// The value to show once up to date: the source's value (T{} without a source).
    virtual T Value() const = 0;
    /// Enable hook: subscribes OnUpdate to the source (when there is one) and refreshes.
    virtual void OnEnable() = 0;
    /// Disable hook, also run before the object goes away: unsubscribes.
    virtual void OnDisable() = 0;
    /// The subscribed callback: reads the source's value and refreshes what is shown.
    virtual void OnUpdate() = 0;
};
