#include "src/shell/CommandLine.h"

#include <charconv>

namespace {

bool ParseFrames(const std::string& text, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) return false;
    out = v;
    return true;
}

/// "WxH" with both sides from 90 to 8192 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    const char* s = text.data();
    auto [e1, c1] = std::from_chars(s, s + x, a);
    auto [e2, c2] = std::from_chars(s + x + 1, s + text.size(), b);
    if (c1 != std::errc() || c2 != std::errc() || e1 != s + x || e2 != s + text.size())
        return false;
    if (a < 90 || b < 90 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

/// "L,T,R,B": four whole numbers of pixels, each 0 to 4096.
bool ParseInsets(const std::string& text, Options::Insets& out) {
    int v[4] = {};
    const char* s = text.data();
    const char* end = s + text.size();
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

}  // namespace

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

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty value would read as the option not given (--level "" would start the
            // game instead of a level).
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string frames, size;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--prefs-dump")
            o.prefsDump = true;
        else if (a == "--wrap-counts")
            o.wrapCounts = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--describe") {
            o.describe = true;
            // Its level is optional: without one it describes the --level-file.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.describeLevel = args[++i];
        } else if (a == "--mode") {
            if (!value(o.mode)) return std::nullopt;
        } else if (a == "--path") {
            if (!value(o.path)) return std::nullopt;
            if (o.path != "hint" && o.path != "straight") {
                error = "--path needs hint or straight, got '" + o.path + "'";
                return std::nullopt;
            }
        } else if (a == "--transcript") {
            o.transcript = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--level") {
            if (!value(o.level)) return std::nullopt;
        } else if (a == "--level-file") {
            if (!value(o.levelFile)) return std::nullopt;
        } else if (a == "--autoplay") {
            if (!value(o.autoplay)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--frames") {
            if (!value(frames)) return std::nullopt;
            if (!ParseFrames(frames, o.frames)) {
                error = "--frames needs a whole number >= 0, got '" + frames + "'";
                return std::nullopt;
            }
        } else if (a == "--grant") {
            std::string text;
            if (!value(text)) return std::nullopt;
            auto grant = ParseGrant(text, error);
            if (!grant) return std::nullopt;
            o.grant = std::move(*grant);
        } else if (a == "--safe-area") {
            std::string insets;
            if (!value(insets)) return std::nullopt;
            if (!ParseInsets(insets, o.safeArea)) {
                error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM, whole pixels 0 to 4096, got '" +
                        insets + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(size)) return std::nullopt;
            if (!ParseSize(size, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT, each 90 to 8192 pixels, got '" + size + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.prefsDump && !o.grant.empty()) {
        error = "--grant cannot be used with --prefs-dump, which only reads the store";
        return std::nullopt;
    }
    if (o.safeArea.left + o.safeArea.right >= o.width ||
        o.safeArea.top + o.safeArea.bottom >= o.height) {
        error = "--safe-area leaves no screen: the insets must be smaller than the window";
        return std::nullopt;
    }
    if (!o.level.empty() && !o.levelFile.empty()) {
        error = "--level and --level-file cannot be used together";
        return std::nullopt;
    }
    if (o.describe && !o.describeLevel.empty() && !o.levelFile.empty()) {
        error =
            "--describe MODE:N and --level-file cannot be used together (--describe "
            "--level-file FILE describes the file)";
        return std::nullopt;
    }
    if (o.describe && o.describeLevel.empty() && o.levelFile.empty()) {
        error = "--describe needs MODE:N, or --level-file FILE";
        return std::nullopt;
    }
    if (!o.mode.empty() && o.levelFile.empty()) {
        error = "--mode goes with --level-file (a catalogue level is played in its own mode)";
        return std::nullopt;
    }
    if (o.path != "hint" && o.autoplay.empty()) {
        error = "--path goes with --autoplay";
        return std::nullopt;
    }
    if (!o.autoplay.empty() && !o.levelFile.empty()) {
        error = "--autoplay plays catalogue levels; play a --level-file with --input";
        return std::nullopt;
    }
    return o;
}
