#pragma once
// The level commands of the command line: play one level (from the catalogue or a file),
// optionally from a pointer script with a JSON-lines transcript; play levels along their hint
// paths; describe a level; check every level's data. Each returns the process exit status.
#include <iosfwd>
#include <string>

namespace engine {
class Runtime;
}

struct LevelRunOptions {
    std::string level;        ///< "MODE:N", or empty with `levelFile`
    std::string levelFile;    ///< a scene file path
    std::string inputFile;    ///< pointer script (world units); headless runs end with it
    bool wrapCounts = false;  ///< a "wrap" line with the wrap-point count every physics step
    int frames = 0;           ///< frames to run (0: headless until the script and result are done)
    std::string screenshot;   ///< PNG written after the run
};

namespace LevelCommands {

/// Plays one level. Headless: runs the script (if any), printing one JSON line per level event
/// ({"t", "event", ...}) to `out`, then an "end" line with the result. In a window: plays
/// until the window closes. 0 on a completed run, 1 when the level or script cannot be opened.
int RunLevel(engine::Runtime& runtime, const LevelRunOptions& options, std::ostream& out,
             std::ostream& err);
/// Plays levels A..B of MODE (all existing ones without a range) along their hint paths; one
/// JSON line per level and a summary line. 0 only when every level was won.
int Autoplay(engine::Runtime& runtime, const std::string& spec, std::ostream& out,
             std::ostream& err);
/// Prints the facts of one level as JSON. 0 on success, 1 when the level cannot be opened.
int Describe(engine::Runtime& runtime, const std::string& spec, std::ostream& out,
             std::ostream& err);
/// Checks that every scene builds, the level rules of every level scene and the level
/// catalogue; prints one line per fault (and per warning). 0 when there is no fault.
int Validate(engine::Runtime& runtime, std::ostream& out, std::ostream& err);

}  // namespace LevelCommands
