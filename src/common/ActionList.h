#pragma once
// The subscribers of an observable value, with the rules of a multicast callback: the same
// action added twice is called twice; Remove takes away its most recently added occurrence;
// Invoke calls each occurrence once, in the order added. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/common/Action.h"

class ActionList {
  public:
    /// Appends `action` (copied; an empty action is ignored).
    void Add(Action action);
    /// Removes the most recently added occurrence of `action`; nothing when it is absent.
    void Remove(const Action& action);
    /// Calls every action once, in the order added. An action may add or remove actions
    /// (itself included) while it runs: one added meanwhile is first called by the next
    /// Invoke, one removed meanwhile is not called any more, and the rest are not disturbed.
    void Invoke();

    bool empty() const { return entries_.empty(); }
    /// Occurrences in the list (an action added twice counts twice).
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t serial;  // increases with every Add, so the list stays sorted by it
        Action action;
    };
    bool Contains(std::uint64_t serial) const;

    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 0;
};
