#pragma once
// Runs the built zorvik executable and captures what it prints.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string out;
};

/// Runs `zorvik <args>` headless-safe (dummy video and audio drivers); stderr is dropped.
inline RunResult RunZorvik(const std::string& args) {
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " ZORVIK_BINARY_DIR
                      "/zorvik " + args + " 2>/dev/null";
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

/// A fresh folder removed at the end.
class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/zorvik-e2e-XXXXXX";
        path_ = mkdtemp(templ);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace e2e
