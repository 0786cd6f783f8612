/*
 * Loads a JSON list of timed pointer changes and taps, and replays it into Input as if a player
 * had made them. Loading checks each entry in turn and stops at the first bad one with a message,
 * so a caller gets either a whole script or none. The accepted events are sorted by time, and Pump
 * then walks them with a cursor that only moves forward. Pump therefore expects to be called
 * repeatedly with a time that does not go back, and it spreads presses and releases over separate
 * calls.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {
namespace {

using nlohmann::json;

// The index is the zero-based place in the JSON list: source "a.json" and index 2 give "a.json:
// entry [2]: ".
std::string EntryPrefix(const std::string& source, std::size_t index) {
    return source + ": entry [" + std::to_string(index) + "]: ";
}

// The number in `entry[field]`, or nullopt with `error` set.
std::optional<double> NumberField(const json& entry, const char* field, const std::string& where,
                                  std::string& error) {
    auto it = entry.find(field);
    if (it == entry.end()) {
        error = where + "field \"" + field + "\" is missing";
        return std::nullopt;
    }
    // Integers and fractions both pass; a quoted number such as "3" is refused.
    if (!it->is_number()) {
        error = where + "field \"" + field + "\" must be a number, not " + it->type_name();
        return std::nullopt;
    }
    return it->get<double>();
}

/// The entry's type: a pointer change, or a tap (`tap` set).
std::optional<PointerType> TypeField(const json& entry, const std::string& where, bool& tap,
                                     std::string& error) {
    tap = false;
    auto it = entry.find("type");
    if (it == entry.end()) {
        error = where + "field \"type\" is missing";
        return std::nullopt;
    }
    if (!it->is_string()) {
        error = where + "field \"type\" must be a string, not " + it->type_name();
        return std::nullopt;
    }
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "down") return PointerType::Down;
    if (s == "move") return PointerType::Move;
    if (s == "up") return PointerType::Up;
    if (s == "tap") {
        // A tap is reported as a Down with the flag set, so the caller must test the flag before
        // it reads x and y.
        tap = true;
        return PointerType::Down;
    }
    error =
        where + "field \"type\" is \"" + s + "\"; expected \"down\", \"move\", \"up\" or \"tap\"";
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::FromFile(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = path + ": cannot open the input script";
        return std::nullopt;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return FromText(text.str(), path, error);
}

std::optional<InputScript> InputScript::FromText(const std::string& text, const std::string& source,
                                                 std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Says where, and catches numbers too large for a double (1e999) as well.
        error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    // An empty list passes and gives a script with no events.
    if (!doc.is_array()) {
        error = source + ": expected a list of events, not " + std::string(doc.type_name());
        return std::nullopt;
    }
    InputScript script;
    script.source_ = source;
    script.events_.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const json& entry = doc[i];
        const std::string where = EntryPrefix(source, i);
        if (!entry.is_object()) {
            error = where + "expected an object, not " + std::string(entry.type_name());
            return std::nullopt;
        }
        ScriptEvent ev;
        auto t = NumberField(entry, "t", where, error);
        if (!t) return std::nullopt;
        if (*t < 0.0) {
            error = where + "field \"t\" must not be negative";
            return std::nullopt;
        }
        // A run waits for its script's last event: a time past any real run would never end.
        if (!(*t <= kMaxTime)) {
            error = where + "field \"t\" must be at most " + std::to_string(int(kMaxTime)) +
                    " seconds (an hour)";
            return std::nullopt;
        }
        bool tap = false;
        auto type = TypeField(entry, where, tap, error);
        if (!type) return std::nullopt;
        // A tap takes its position from the named element at replay time, so x and y are not read
        // here.
        if (tap) {
            auto target = entry.find("target");
            if (target == entry.end() || !target->is_string() ||
                target->get_ref<const std::string&>().empty()) {
                error = where + "field \"target\" must name a UI element (a non-empty string)";
                return std::nullopt;
            }
            ev.t = *t;
            ev.type = PointerType::Down;
            ev.target = target->get<std::string>();
            // The sort below moves events, so a tap keeps its place in the file for Pump's error
            // message.
            ev.entry = i;
            script.events_.push_back(ev);
            continue;
        }
        auto x = NumberField(entry, "x", where, error);
        if (!x) return std::nullopt;
        auto y = NumberField(entry, "y", where, error);
        if (!y) return std::nullopt;
        for (const auto& [name, v] : {std::pair{"x", *x}, std::pair{"y", *y}}) {
            // Tested after narrowing: 1e39 is a finite double but becomes infinite as a float.
            if (!std::isfinite(static_cast<float>(v))) {
                error = where + "field \"" + name + "\" is out of range";
                return std::nullopt;
            }
        }
        ev.t = *t;
        ev.type = *type;
        ev.world = {static_cast<float>(*x), static_cast<float>(*y)};
        script.events_.push_back(ev);
    }
    // Stable, so entries with equal times keep their file order: a down and an up both at t = 1
    // stay in that order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return script;
}

// Injects at most one press or release per call; later due events wait for the next call. With
// moves at 0.1 and 0.2, a down at 0.3 and an up at 0.4, a call at time 0.5 sends the second move
// and the down, and the next call sends the up.
void InputScript::Pump(double time, Input& input, const std::function<Vec2(Vec2)>& worldToScreen,
                       const TapResolver& tapPoint) {
    if (failed()) return;
    // The second half of a tap goes out alone, before any other due event, whatever the time is.
    if (pendingUp_) {
        input.Inject({PointerType::Up, *pendingUp_});
        pendingUp_.reset();
        return;
    }
    std::optional<Vec2> lastMove;
    while (next_ < events_.size() && events_[next_].t <= time) {
        const ScriptEvent& e = events_[next_++];
        if (e.type == PointerType::Move) {
            lastMove = e.world;
            continue;
        }
        // The latest skipped move goes out ahead of the press, release or tap that followed it,
        // which keeps the script's order.
        if (lastMove) input.Inject({PointerType::Move, worldToScreen(*lastMove)});
        // Loading refuses a tap with an empty target, so an empty one here marks a plain press or
        // release.
        if (e.target.empty()) {
            input.Inject({e.type, worldToScreen(e.world)});
            return;
        }
        // This reason stands when no resolver was given.
        std::string why = "there is no UI to tap";
        const std::optional<Vec2> at = tapPoint ? tapPoint(e.target, why) : std::nullopt;
        if (!at) {
            std::ostringstream when;
            when << e.t;
            error_ = source_ + ": entry [" + std::to_string(e.entry) + "]: cannot tap \"" +
                     e.target + "\" at " + when.str() + " s: " + why;
            return;
        }
        input.Inject({PointerType::Move, *at});
        input.Inject({PointerType::Down, *at});
        // Keeps the resolved point, so the release lands where the press did even if the element
        // has moved since.
        pendingUp_ = *at;
        return;
    }
    // Reached when no press, release or tap was due: only the newest of the due moves is sent.
    if (lastMove) input.Inject({PointerType::Move, worldToScreen(*lastMove)});
}

}  // namespace engine
