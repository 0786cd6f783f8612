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
    std::string mode;         ///< the mode a level file is played in ("" : its name's)
    std::string inputFile;    ///< pointer script (world units); headless runs end with it
    bool wrapCounts = false;  ///< a "wrap" line with the wrap-point count every physics step
    bool trace = false;       ///< a "step" line every physics step (see StepTrace)
    int frames = 0;           ///< frames to run (0: headless until the script and result are done)
    std::string screenshot;   ///< PNG written after the run
    bool transcript = false;  ///< in a window too, the transcript on `out`
};

/// How autoplay moves the finger.
enum class AutoplayPath {
    Hint,      ///< along the level's hint path
    Straight,  ///< straight from the hand to each loot in turn (the naive move)
};

namespace LevelCommands {

/// Plays one level. Headless: runs the script (if any), printing one JSON line per level event
/// ({"t", "event", ...}) to `out`, then an "end" line with the result. In a window: plays
/// until the window closes (F5 reloads a level file; with `transcript`, printing the same
/// lines). A level file's faults are listed on `err` first; it records no progress. 0 on a
/// completed run, 1 when the level or script cannot be opened or a tap of the script could not
/// land, 2 for an unknown mode.
int RunLevel(engine::Runtime& runtime, const LevelRunOptions& options, std::ostream& out,
             std::ostream& err);
/// Runs the scene `scene` (the start scene "Main", the showcase) with the options' script,
/// transcript, frames and screenshot. Headless, it prints the transcript and lasts `frames`
/// frames, or with a script until the script is done and kSceneSettleSeconds more (the
/// frames a headless run lasts otherwise: kDefaultSceneFrames). 0 on a completed run, 1 when
/// the scene cannot be loaded or a tap of the script could not land, 2 for an unreadable
/// script.
int RunScene(engine::Runtime& runtime, const std::string& scene, const LevelRunOptions& options,
             std::ostream& out, std::ostream& err);
/// Seconds a headless scripted scene runs on after its script, for the last scene change.
inline constexpr double kSceneSettleSeconds = 3.0;
/// Frames a headless scene run lasts without a script or --frames.
inline constexpr int kDefaultSceneFrames = 60;
/// Plays levels A..B of MODE (all existing ones without a range) along their hint paths, or
/// with a straight drag to each loot; one JSON line per level and a summary line. Along the
/// hint paths: 0 only when every level was won. Straight: 0 only when no level was won but the
/// first two of Normal (the summary's "wonStraight" lists the others).
int Autoplay(engine::Runtime& runtime, const std::string& spec, std::ostream& out,
             std::ostream& err, AutoplayPath how = AutoplayPath::Hint, bool trace = false);
/// Prints the facts of one level (`spec` "MODE:N", or the scene file `file` when `spec` is
/// empty) as JSON. 0 on success, 1 when the level cannot be opened.
int Describe(engine::Runtime& runtime, const std::string& spec, const std::string& file,
             std::ostream& out, std::ostream& err);
/// Checks that every scene builds, the level rules of every level scene and the level
/// catalogue; with `file`, only that scene file. Prints one line per fault (and per warning).
/// 0 when there is no fault.
int Validate(engine::Runtime& runtime, std::ostream& out, std::ostream& err,
             const std::string& file = "");

}  // namespace LevelCommands
