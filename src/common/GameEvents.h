#pragma once
// Level events for the run transcript (--input / --autoplay): one JSON object per event.
// The game emits; whoever runs the game decides where lines go (none by default).
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace GameEvents {

using Sink = std::function<void(const nlohmann::json&)>;

inline Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
/// Routes events to `sink` (empty: dropped).
inline void SetSink(Sink sink) { CurrentSink() = std::move(sink); }
/// Reports `event` with extra fields; the sink adds the time.
inline void Emit(const std::string& event, nlohmann::json fields = nlohmann::json::object()) {
    if (!CurrentSink()) return;
    fields["event"] = event;
    CurrentSink()(fields);
}

}  // namespace GameEvents
