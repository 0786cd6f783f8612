#pragma once
// A script of timed pointer events for headless runs and tests: a JSON list of
// {"t": seconds, "type": "down"|"move"|"up", "x": ..., "y": ...} with positions in world units
// and times within [0, kMaxTime].
// Other fields of an entry are ignored. Events are delivered in time order (entries with the
// same time keep their file order).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Input;

struct ScriptEvent {
    /// Seconds from the start of the run.
    double t = 0.0;
    PointerType type = PointerType::Move;
    /// World units.
    Vec2 world;
};

class InputScript {
  public:
    /// Latest event time a script may hold, in seconds (an hour).
    static constexpr double kMaxTime = 3600.0;

    /// Reads and parses the script at `path`; nullopt with `error` naming the file, the entry
    /// and the field when it cannot be read or is malformed.
    static std::optional<InputScript> FromFile(const std::string& path, std::string& error);
    /// Parses script text; `source` names it in errors.
    static std::optional<InputScript> FromText(const std::string& text, const std::string& source,
                                               std::string& error);

    /// Injects the events due at `time` seconds into `input`, positions converted with
    /// `worldToScreen` (world units → window pixels) at delivery: the moves before the next
    /// press or release (only the last of them), then that press or release; later events
    /// wait for the next call so the game sees every press and release in its own frame.
    void Pump(double time, Input& input, const std::function<Vec2(Vec2)>& worldToScreen);

    /// True once every event was delivered.
    bool done() const { return next_ == events_.size(); }
    /// Time of the last event in seconds (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().t; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace engine
