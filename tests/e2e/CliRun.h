#pragma once
// Runs the built zorvik executable and captures what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out;
};

/// Runs `zorvik <args>` headless-safe (dummy video and audio drivers); stderr is dropped, or
/// with `withErrors` kept after stdout's lines in `out`.
inline RunResult RunZorvik(const std::string& args, bool withErrors = false) {
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " ZORVIK_BINARY_DIR "/zorvik " +
                      args + (withErrors ? " 2>&1" : " 2>/dev/null");
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

using test_support::TempDir;

}  // namespace e2e
