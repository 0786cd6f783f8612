#pragma once
// A mechanic's own fields checked as it starts: the same faults --validate reports for the
// level file, logged when a level is played with them anyway, so the mechanic stays still
// rather than dividing by zero or waiting no time in a loop.
#include <string_view>

namespace engine {
class Faults;
}

class OwnFaults {
  public:
    /// Logs each of `faults` as an error ("MovingObj on 'GamePlay/Guard': field 'points': a
    /// route needs at least 2 points; it stays still", `type` and `then` as given); true when
    /// there is any.
    static bool Log(std::string_view type, const engine::Faults& faults, std::string_view then);
};
