#include "src/common/ActionList.h"

#include <algorithm>

void ActionList::Add(Action action) {
    if (!action) return;
    entries_.push_back({nextSerial_++, std::move(action)});
}

void ActionList::Remove(const Action& action) {
    auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                              [&](const Entry& e) { return e.action == action; });
    if (found != entries_.rend()) entries_.erase(std::next(found).base());
}

void ActionList::Invoke() {
    // Walk a copy: callbacks may change the list under us. Each occurrence is checked again
    // just before its call, so one removed by an earlier callback is skipped.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
        if (Contains(e.serial)) e.action();
}

bool ActionList::Contains(std::uint64_t serial) const {
    return std::binary_search(entries_.begin(), entries_.end(), Entry{serial, {}},
                              [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
}
