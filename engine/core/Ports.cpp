/*
 * Keeps a stack of providers per port id, whose last entry is the one callers get.
 */
#include "engine/core/Ports.h"

#include <algorithm>
#include <atomic>

namespace engine {

std::size_t detail::NextPortId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Connection Ports::Add(std::size_t id, void* provider, bool bottom) {
    if (table_->slots.size() <= id) table_->slots.resize(id + 1);
    std::vector<Entry>& slot = table_->slots[id];
    const std::uint64_t key = table_->nextKey++;
    slot.insert(bottom ? slot.begin() : slot.end(), Entry{key, provider});
    std::weak_ptr<Table> weak = table_;
    // Removal goes by key, not by provider address, so a provider installed twice loses only the
    // entry this handle stands for.
    return Connection([weak, id, key] {
        if (auto t = weak.lock())
            std::erase_if(t->slots[id], [key](const Entry& e) { return e.key == key; });
    });
}

void* Ports::Top(std::size_t id) const {
    if (id >= table_->slots.size() || table_->slots[id].empty()) return nullptr;
    return table_->slots[id].back().provider;
}

}  // namespace engine
