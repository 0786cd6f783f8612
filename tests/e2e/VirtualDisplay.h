#pragma once
// An X server of the test's own (Xvfb), and xdotool driving its pointer.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/ChildProcess.h"

namespace e2e {

/// An X server of its own (the display number it picked itself), for the lifetime.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        // The server writes its display number to the pipe's end it inherits.
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1024x1280x24", "-nolisten", "tcp"},
            std::vector<std::string>{});
        close(fds[1]);
        std::string number;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        pollfd p{fds[0], POLLIN, 0};
        while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 200) <= 0) continue;
            char c[16];
            const ssize_t n = read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, std::size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos)
            name_ = ":" + number.substr(0, number.find('\n'));
    }
    /// ":N", or "" when the server did not start.
    const std::string& name() const { return name_; }

  private:
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

/// Runs `xdotool <args>` on `display`; what it printed.
inline std::string XDoTool(const std::string& display, const std::string& args) {
    // Bounded: a search for a window that never appears must not outlast the test.
    const std::string cmd = "DISPLAY=" + display + " timeout 60 xdotool " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

}  // namespace e2e
