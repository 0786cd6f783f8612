// The fuzz driver: replays inputs through a target, or mutates its seeds for a while.
//
//   fuzz_<target> [PATH...]                      replay every input (folders: every file below)
//   fuzz_<target> --runs N | --seconds S [PATH...]  fuzz from the inputs as seeds
//       [--seed N] [--max-len BYTES] [--timeout S] [--crash-dir DIR] [--corpus-out DIR]
// The inputs are the target's own seeds, the inputs that once broke it
// (tests/fuzz/regressions/<target>) and the PATHs given.
//
// Built with ZORVIK_FUZZ the game's libraries carry edge coverage (GCC's
// -fsanitize-coverage=trace-pc, counted below): an input that reaches new edges joins the
// corpus. A crash, a sanitizer report, an exception that escapes or an input running past the
// timeout writes the input to the crash folder and ends the run with a non-zero status.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzMutator.h"
#include "tests/fuzz/FuzzTarget.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

// Edge coverage: the instrumented code calls this on every edge.
namespace {
constexpr std::size_t kMapSize = 1 << 16;
std::array<std::uint8_t, kMapSize> gEdges{};
std::uintptr_t gPrevious = 0;
}  // namespace

extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
    const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const std::uintptr_t at = (pc ^ gPrevious) & (kMapSize - 1);
    gEdges[at] = static_cast<std::uint8_t>(gEdges[at] + (gEdges[at] != 255));
    gPrevious = pc >> 1;
}

// GCC's undefined-behaviour runtime is a library of its own that never calls the address
// sanitizer's death callback: it aborts instead, so the SIGABRT handler keeps the input.
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:abort_on_error=1";
}

namespace {

// What the crash handlers write out: set before each input, read only in a handler.
const std::string* gInput = nullptr;
std::string gInputName;
char gCrashPath[4096];

void WriteText(const char* s) {
    (void)!write(2, s, std::strlen(s));
}

/// Saves the input that was running (async-signal-safe).
void SaveInput(const char* why) {
    WriteText("\nfuzz: ");
    WriteText(kFuzzTarget.name);
    WriteText(": ");
    WriteText(why);
    if (!gInputName.empty()) {
        WriteText(" on ");
        WriteText(gInputName.c_str());
    }
    if (gInput && gCrashPath[0]) {
        const int fd = open(gCrashPath, O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!write(fd, gInput->data(), gInput->size());
            close(fd);
            WriteText("; input written to ");
            WriteText(gCrashPath);
        }
    }
    WriteText("\n");
}

void OnFatalSignal(int sig) {
    SaveInput(sig == SIGABRT ? "abort" : "crash");
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnTimeout(int) {
    SaveInput("timeout");
    _exit(70);
}

#if defined(__SANITIZE_ADDRESS__)
void OnSanitizerDeath() {
    SaveInput("sanitizer report");
}
#endif

void InstallHandlers(const std::string& crashDir) {
    const std::string path =
        crashDir + "/crash-" + kFuzzTarget.name + "-" + std::to_string(getpid()) + ".input";
    std::snprintf(gCrashPath, sizeof gCrashPath, "%s", path.c_str());
    signal(SIGABRT, OnFatalSignal);
    signal(SIGALRM, OnTimeout);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers report segfaults themselves (with the stack), then call this.
    __sanitizer_set_death_callback(OnSanitizerDeath);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) signal(sig, OnFatalSignal);
#endif
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every regular file named by the target's seeds, its regressions and `paths` (folders
/// recursively), sorted.
std::vector<fs::path> Files(std::vector<std::string> paths) {
    const fs::path source = ZORVIK_SOURCE_DIR;
    std::string seeds = kFuzzTarget.seeds;
    for (std::size_t at = 0; at <= seeds.size();) {
        const std::size_t semi = std::min(seeds.find(';', at), seeds.size());
        paths.push_back((source / seeds.substr(at, semi - at)).string());
        at = semi + 1;
    }
    std::vector<fs::path> out;
    std::error_code ec;
    const fs::path regressions = source / "tests/fuzz/regressions" / kFuzzTarget.name;
    if (fs::is_directory(regressions, ec)) paths.push_back(regressions.string());
    for (const std::string& p : paths) {
        if (fs::is_directory(p, ec)) {
            for (auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file()) out.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            out.emplace_back(p);
        } else {
            std::cerr << "fuzz: no file or folder " << p << "\n";
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void RunOne(const std::string& input, unsigned timeout) {
    gInput = &input;
    gEdges.fill(0);
    gPrevious = 0;
    alarm(timeout);
    kFuzzTarget.run(input);
    alarm(0);
}

/// AFL's hit-count classes: 1, 2, 3, 4-7, 8-15, 16-31, 32-127, 128+.
std::uint8_t Bucket(std::uint8_t n) {
    if (n <= 3) return n;
    if (n < 8) return 4;
    if (n < 16) return 5;
    if (n < 32) return 6;
    return n < 128 ? 7 : 8;
}

/// Folds this input's edges into `seen`; how many edge classes were new.
std::size_t NewCoverage(std::array<std::uint8_t, kMapSize>& seen) {
    std::size_t fresh = 0;
    for (std::size_t i = 0; i < kMapSize; ++i) {
        if (!gEdges[i]) continue;
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << (Bucket(gEdges[i]) - 1));
        if (!(seen[i] & bit)) {
            seen[i] |= bit;
            ++fresh;
        }
    }
    return fresh;
}

struct Options {
    long long runs = 0;
    double seconds = 0;
    std::uint64_t seed = 1;
    std::size_t maxLen = 256 * 1024;
    unsigned timeout = 20;
    std::string crashDir = ".";
    std::string corpusOut;
    std::vector<std::string> paths;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--runs" && (v = next()))
            o.runs = std::atoll(v);
        else if (a == "--seconds" && (v = next()))
            o.seconds = std::atof(v);
        else if (a == "--seed" && (v = next()))
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--max-len" && (v = next()))
            o.maxLen = std::strtoull(v, nullptr, 10);
        else if (a == "--timeout" && (v = next()))
            o.timeout = static_cast<unsigned>(std::atoi(v));
        else if (a == "--crash-dir" && (v = next()))
            o.crashDir = v;
        else if (a == "--corpus-out" && (v = next()))
            o.corpusOut = v;
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            o.paths.push_back(a);
    }
    return true;
}

int Replay(const std::vector<fs::path>& files, unsigned timeout) {
    for (const fs::path& f : files) {
        const std::string input = ReadFile(f);
        gInputName = f.string();
        RunOne(input, timeout);
    }
    std::cout << "fuzz " << kFuzzTarget.name << ": replayed " << files.size()
              << " inputs, 0 crashes\n";
    return 0;
}

int Fuzz(const Options& o, const std::vector<fs::path>& files) {
    FuzzMutator mutator(o.seed);
    std::vector<std::string> corpus;
    std::array<std::uint8_t, kMapSize> seen{};
    for (const fs::path& f : files) {
        corpus.push_back(ReadFile(f));
        mutator.Learn(corpus.back());
        gInputName = f.string();
        RunOne(corpus.back(), o.timeout);
        NewCoverage(seen);
    }
    gInputName.clear();
    if (corpus.empty()) corpus.emplace_back("{}");
    if (!o.corpusOut.empty()) fs::create_directories(o.corpusOut);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long long inputs = 0;
    double lastReport = 0;
    while ((o.runs == 0 || inputs < o.runs) && (o.seconds == 0 || elapsed() < o.seconds)) {
        const std::string& base = corpus[mutator.Below(corpus.size())];
        const std::string& other = corpus[mutator.Below(corpus.size())];
        const std::string input = mutator.Mutate(base, other, o.maxLen);
        RunOne(input, o.timeout);
        ++inputs;
        if (NewCoverage(seen) > 0) {
            corpus.push_back(input);
            if (!o.corpusOut.empty()) {
                char name[32];
                std::snprintf(name, sizeof name, "input-%016zx", std::hash<std::string>()(input));
                std::ofstream(fs::path(o.corpusOut) / name, std::ios::binary) << input;
            }
        }
        if (elapsed() - lastReport >= 30) {
            lastReport = elapsed();
            std::cerr << "fuzz " << kFuzzTarget.name << ": " << inputs << " inputs, "
                      << corpus.size() << " in corpus, "
                      << static_cast<long long>(inputs / lastReport) << "/s\n";
        }
    }
    std::size_t edges = 0;
    for (std::uint8_t b : seen) edges += b != 0;
    std::cout << "fuzz " << kFuzzTarget.name << ": " << inputs << " inputs, 0 crashes, "
              << corpus.size() << " in corpus, " << edges << " edges, "
              << static_cast<long long>(elapsed()) << " s\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: " << argv[0]
                  << " [--runs N | --seconds S] [--seed N] [--max-len BYTES] [--timeout S]"
                     " [--crash-dir DIR] [--corpus-out DIR] [FILE_OR_FOLDER...]\n";
        return 2;
    }
    const std::vector<fs::path> files = Files(o.paths);
    InstallHandlers(o.crashDir);
    kFuzzTarget.init();
    if (o.runs == 0 && o.seconds == 0) return Replay(files, o.timeout);
    return Fuzz(o, files);
}
