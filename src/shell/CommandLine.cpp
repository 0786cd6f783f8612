/*
 * Turns the argument list into a checked Options value, driven by two tables. ParseOptions finds
 * each argument in kOptions, sets the row's switch, and stores the value as text or hands it to a
 * reader that checks it. Once all arguments are read, kRules is tested for combinations that
 * cannot work, so those checks do not depend on the order in which options were given. The first
 * failure ends the parse with an empty optional.
 */
#include "src/shell/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Leaves `out` as it was on failure. Comparing `end` with the end of the text refuses trailing
// characters such as "12x", and a number too large for an int comes back as an error code.
bool ParseFrames(const std::string& text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return false;
    out = v;
    return true;
}

/// "WxH" with both sides from 90 to 8192 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first lower-case x: in "540x960" it is at index 3, so the sides are read from
    // "540" and "960".
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    const char* s = text.data();
    auto [e1, c1] = std::from_chars(s, s + x, a);
    auto [e2, c2] = std::from_chars(s + x + 1, s + text.size(), b);
    // Each number must fill its side of the x. "540x960x2" fails because the second read stops at
    // the second x, and "x960" fails because the first side is empty.
    if (c1 != std::errc() || c2 != std::errc() || e1 != s + x || e2 != s + text.size())
        return false;
    if (a < 90 || b < 90 || a > 8192 || b > 8192) return false;
    // Both sides are assigned only after every check, so a refused size never leaves a new width
    // with an old height.
    w = a;
    h = b;
    return true;
}

/// "L,T,R,B": four whole numbers of pixels, each 0 to 4096.
bool ParseInsets(const std::string& text, Options::Insets& out) {
    int v[4] = {};
    const char* s = text.data();
    const char* end = s + text.size();
    // Each pass reads one number and checks what follows it: a comma after the first three, the
    // end of the text after the fourth. "0,90,0,40" gives 0, 90, 0 and 40, while "0,90,0" fails at
    // the third number because no comma follows.
    for (int i = 0; i < 4; ++i) {
        auto [e, ec] = std::from_chars(s, end, v[i]);
        if (ec != std::errc() || v[i] < 0 || v[i] > 4096) return false;
        if (i < 3 && (e == end || *e != ',')) return false;
        if (i == 3 && e != end) return false;
        s = e + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

/// Reads a checked value into the options; false with `error` set when the value is bad.
using Reader = bool (*)(Options& o, const std::string& value, std::string& error);

bool ReadPath(Options& o, const std::string& value, std::string& error) {
    // Stored before the check, which does no harm: on a false return ParseOptions gives back no
    // options at all.
    o.path = value;
    if (value == "hint" || value == "straight") return true;
    error = "--path needs hint or straight, got '" + value + "'";
    return false;
}

bool ReadFrames(Options& o, const std::string& value, std::string& error) {
    if (ParseFrames(value, o.frames)) return true;
    error = "--frames needs a whole number >= 0, got '" + value + "'";
    return false;
}

bool ReadGrant(Options& o, const std::string& value, std::string& error) {
    // ParseGrant receives `error` directly, so this reader adds no message of its own, unlike the
    // others.
    auto grant = ParseGrant(value, error);
    if (!grant) return false;
    // Replaces the earlier list, so with two --grant options only the second one counts.
    o.grant = std::move(*grant);
    return true;
}

bool ReadSafeArea(Options& o, const std::string& value, std::string& error) {
    if (ParseInsets(value, o.safeArea)) return true;
    error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM, whole pixels 0 to 4096, got '" + value + "'";
    return false;
}

bool ReadSize(Options& o, const std::string& value, std::string& error) {
    if (ParseSize(value, o.width, o.height)) return true;
    error = "--size needs WIDTHxHEIGHT, each 90 to 8192 pixels, got '" + value + "'";
    return false;
}

/// One option: a switch it sets, and the value it takes (as text, or read by `read`).
struct OptionRow {
    const char* name;
    // Pointers to members let one loop in ParseOptions fill any field of Options. Null means that
    // the row has no such part; a row with neither `text` nor `read` takes no value.
    bool Options::*flag = nullptr;
    std::string Options::*text = nullptr;
    Reader read = nullptr;
    /// The value may be left out (then the next argument is the next option).
    bool valueOptional = false;
};

// Names are matched whole, so "--frames=10" is unknown and "--frames 10" is right. Trailing fields
// left out of a row keep their null or false defaults, which is why a plain switch needs only two
// entries.
const OptionRow kOptions[] = {
    {"--help", &Options::help},
    {"-h", &Options::help},
    {"--version", &Options::version},
    {"--headless", &Options::headless},
    {"--validate", &Options::validate},
    {"--prefs-dump", &Options::prefsDump},
    {"--wrap-counts", &Options::wrapCounts},
    {"--trace", &Options::trace},
    {"--transcript", &Options::transcript},
    // Its level is optional: without one it describes the --level-file.
    {"--describe", &Options::describe, &Options::describeLevel, nullptr, true},
    {"--mode", nullptr, &Options::mode},
    {"--data-dir", nullptr, &Options::dataDir},
    {"--screenshot", nullptr, &Options::screenshot},
    {"--input", nullptr, &Options::inputFile},
    {"--level", nullptr, &Options::level},
    {"--level-file", nullptr, &Options::levelFile},
    {"--autoplay", nullptr, &Options::autoplay},
    {"--scene", nullptr, &Options::scene},
    {"--path", nullptr, nullptr, ReadPath},
    {"--frames", nullptr, nullptr, ReadFrames},
    {"--grant", nullptr, nullptr, ReadGrant},
    {"--safe-area", nullptr, nullptr, ReadSafeArea},
    {"--size", nullptr, nullptr, ReadSize},
};

/// Options that cannot go together, or one that needs another: the first broken one is
/// reported.
struct Rule {
    // A plain function pointer, so the conditions in the table must be lambdas without captures.
    // It returns true when the rule is violated.
    bool (*broken)(const Options& o);
    const char* error;
};

// Order matters when several rules are broken at once, since only the first match is reported.
const Rule kRules[] = {
    {[](const Options& o) { return o.prefsDump && !o.grant.empty(); },
     "--grant cannot be used with --prefs-dump, which only reads the store"},
    {[](const Options& o) {
         // Equality counts as broken because nothing would remain visible: with a width of 540,
         // insets of 270 on the left and right add up to 540 and are refused. This has to wait
         // until all arguments are read, as --size may come after --safe-area.
         return o.safeArea.left + o.safeArea.right >= o.width ||
                o.safeArea.top + o.safeArea.bottom >= o.height;
     },
     "--safe-area leaves no screen: the insets must be smaller than the window"},
    {[](const Options& o) { return !o.level.empty() && !o.levelFile.empty(); },
     "--level and --level-file cannot be used together"},
    {[](const Options& o) {
         // Tests for a describe level because --describe with only a level file is a valid pair;
         // the clash is having two levels to describe.
         return o.describe && !o.describeLevel.empty() && !o.levelFile.empty();
     },
     "--describe MODE:N and --level-file cannot be used together (--describe "
     "--level-file FILE describes the file)"},
    {[](const Options& o) { return o.describe && o.describeLevel.empty() && o.levelFile.empty(); },
     "--describe needs MODE:N, or --level-file FILE"},
    {[](const Options& o) { return !o.mode.empty() && o.levelFile.empty(); },
     "--mode goes with --level-file (a catalogue level is played in its own mode)"},
    {[](const Options& o) { return o.path != "hint" && o.autoplay.empty(); },
     "--path goes with --autoplay"},
    {[](const Options& o) { return !o.autoplay.empty() && !o.levelFile.empty(); },
     "--autoplay plays catalogue levels; play a --level-file with --input"},
};

// Only a leading double dash counts. In "--frames -5" the -5 is therefore taken as the value, and
// ReadFrames can answer with its own message about whole numbers.
bool IsOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0;
}

}  // namespace

// Returns a string literal, which the caller must not free. The text is not built from kOptions,
// so a new option needs a row there and a line here.
const char* UsageText() {
    return "Usage: zorvik [options]   (none: play, back where the player left off)\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --headless             no window and no audio device\n"
           "  --data-dir DIR         folder of the save store and the log\n"
           "  --frames N             stop after N frames\n"
           "  --size WxH             window size in pixels (540x960; 540x1170 for a tall phone)\n"
           "  --safe-area L,T,R,B    a notch: the screen's safe area inset by these pixels\n"
           "  --screenshot FILE      write the frame after --frames N as a PNG\n"
           "  --scene NAME           start in the scene NAME (Showcase: the engine demo)\n"
           "  --level MODE:N         start straight into level N of MODE (Normal, Hard, ...)\n"
           "  --level-file FILE      start into the level scene FILE, in the mode its name\n"
           "                         declares (LargeMap_07: LargeMap) or --mode MODE; its\n"
           "                         wins are not recorded; F5 in the window reloads it\n"
           "  --mode MODE            the mode a --level-file is played in\n"
           "  --input FILE           play a pointer script (JSON, world units); prints the\n"
           "                         level events as JSON lines\n"
           "  --wrap-counts          with --input: also print the wrap-point count each step\n"
           "  --trace                with --input or --autoplay: one line per physics step\n"
           "                         (hand, pointer, its target, the arm, each loot's state)\n"
           "  --transcript           in a window too, print the level and screen events as\n"
           "                         JSON lines\n"
           "  --autoplay MODE[:A-B]  play levels along their hint paths\n"
           "  --path hint|straight   with --autoplay: along the hint path, or straight from\n"
           "                         the hand to each loot (which must win no puzzle)\n"
           "  --describe [MODE:N]    print the facts of a level (or of --level-file) as JSON\n"
           "  --validate             check every scene and data asset (or only --level-file)\n"
           "  --prefs-dump           print every saved entry and the currencies as JSON\n"
           "  --grant NAME=N,...     add to the balances first (Coin, Eraser, SlowTime,\n"
           "                         AutoMove; Internal builds only)\n";
}

// The list must not include the program name, because its first element is already looked up as an
// option. An empty list gives the default options, still subject to the rules.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto row = std::find_if(std::begin(kOptions), std::end(kOptions),
                                      [&a](const OptionRow& r) { return a == r.name; });
        if (row == std::end(kOptions)) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // The switch is set before any value is looked at, so --describe counts as given even when
        // no level follows it.
        if (row->flag) o.*row->flag = true;
        if (!row->text && !row->read) continue;
        std::string value;
        if (row->valueOptional) {
            // In "--describe Normal:3" the next argument is consumed as the level. In "--describe
            // --level-file FILE" it starts with two dashes, so it stays for the next pass and the
            // level remains empty.
            if (i + 1 < args.size() && !IsOption(args[i + 1])) value = args[++i];
        } else if (i + 1 >= args.size() || args[i + 1].empty() || IsOption(args[i + 1])) {
            // An empty value would read as the option not given (--level "" would start the
            // game instead of a level).
            error = a + " needs a value";
            return std::nullopt;
        } else {
            // Advancing `i` here keeps the loop from reading the value as an option of its own.
            value = args[++i];
        }
        // A repeated option overwrites the earlier text, so the last one wins.
        if (row->text) o.*row->text = value;
        if (row->read && !row->read(o, value, error)) return std::nullopt;
    }
    // Runs after the loop because a rule may compare fields set by any two arguments.
    for (const Rule& rule : kRules)
        if (rule.broken(o)) {
            error = rule.error;
            return std::nullopt;
        }
    return o;
}
