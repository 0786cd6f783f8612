#pragma once
// The command line of zorvik.
#include <optional>
#include <string>
#include <vector>

#include "src/devtools/Grant.h"

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;
    /// Frames to run; 0 = until the window closes (headless: until the run is over).
    int frames = 0;
    std::string screenshot;
    std::string inputFile;
    std::string level;          ///< "MODE:N"
    std::string levelFile;      ///< a level scene file
    std::string autoplay;       ///< "MODE" or "MODE:A-B"
    std::string path = "hint";  ///< how autoplay drags: "hint" or "straight"
    std::string mode;           ///< with --level-file: the mode to play it in
    bool describe = false;      ///< --describe given (of `describeLevel`, or of --level-file)
    std::string describeLevel;  ///< "MODE:N", or empty with --level-file
    bool trace = false;         ///< one line per physics step in the transcript
    std::string scene;          ///< start scene by name
    bool validate = false;
    bool prefsDump = false;
    /// --grant: amounts added to the balances before the run (Internal builds only).
    std::vector<GrantAmount> grant;
    bool wrapCounts = false;
    /// Window (or headless surface) size in pixels.
    int width = 540;
    int height = 960;
    /// --safe-area: a notch simulated as insets from the left, top, right and bottom edges of
    /// the game, in pixels.
    struct Insets {
        int left = 0, top = 0, right = 0, bottom = 0;
    } safeArea;
    /// --transcript: a run in a window prints the transcript too (headless runs always do).
    bool transcript = false;
};

/// Parses argv; nullopt with `error` set on an unknown option or a bad value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// The --help text.
const char* UsageText();
