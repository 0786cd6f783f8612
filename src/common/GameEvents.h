#pragma once
// Level events for the run transcript (--input / --autoplay): one JSON object per event.
// The game emits; whoever runs the game (or a test) listens while it needs them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Signal.h"

namespace GameEvents {

inline engine::Signal<const nlohmann::json&>& Listeners() {
    static engine::Signal<const nlohmann::json&> listeners;
    return listeners;
}
/// `listener` hears every event (without a time: each listener adds its own) while the
/// returned connection lives.
[[nodiscard]] inline engine::Connection Listen(
    std::function<void(const nlohmann::json&)> listener) {
    return Listeners().Connect(std::move(listener));
}
/// Reports `event` with extra fields; dropped when nobody listens.
inline void Emit(const std::string& event, nlohmann::json fields = nlohmann::json::object()) {
    if (Listeners().size() == 0) return;
    fields["event"] = event;
    Listeners().Emit(fields);
}

}  // namespace GameEvents
