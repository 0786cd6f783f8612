#pragma once
// A script of timed pointer events for headless runs and tests: a JSON list of
// {"t": seconds, "type": "down"|"move"|"up", "x": ..., "y": ...} with positions in world units
// and times within [0, kMaxTime], and of {"t": seconds, "type": "tap", "target": "<name>"}:
// a press and a release (each in a frame of its own) on the centre of the UI element of that
// name, found when the tap is due. A tap whose element cannot be tapped then (none of that
// name, hidden, covered) stops the script: failed() turns true and error() says why.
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
    /// A tap: the name of the UI element to press and release (empty for other events).
    std::string target;
    /// Its place in the file, for messages.
    std::size_t entry = 0;
};

/// Window pixel of the centre of the UI element named `target` when a tap may land on it;
/// nullopt with `error` saying why it may not.
using TapResolver =
    std::function<std::optional<Vec2>(const std::string& target, std::string& error)>;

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
    /// wait for the next call so the game sees every press and release in its own frame. A
    /// tap's press goes at the pixel `tapPoint` finds, its release at the next call.
    void Pump(double time, Input& input, const std::function<Vec2(Vec2)>& worldToScreen,
              const TapResolver& tapPoint = {});

    /// True once every event was delivered (or the script failed).
    bool done() const { return failed() || (next_ == events_.size() && !pendingUp_); }
    /// A tap could not land; nothing more is delivered.
    bool failed() const { return !error_.empty(); }
    /// Why (the script's source, the entry and the target), or "".
    const std::string& error() const { return error_; }
    /// Time of the last event in seconds (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().t; }

  private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    std::string source_;
    /// Where a tap pressed, to release there at the next call.
    std::optional<Vec2> pendingUp_;
    std::string error_;
};

}  // namespace engine
