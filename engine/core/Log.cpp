#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    std::FILE* file = nullptr;
    // Shared so a line in flight keeps its sink alive while another thread replaces it.
    std::shared_ptr<const std::function<void(std::string_view)>> sink;
};

LogState& State() {
    // Leaked on purpose: objects destroyed at exit may still log.
    static LogState* state = new LogState();
    return *state;
}

void WriteLocked(LogState& s, std::string_view line) {
    if (s.console) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Each line reaches the OS at once so a crash right after it still leaves it behind.
        std::fflush(s.file);
    }
}

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    std::shared_ptr<const std::function<void(std::string_view)>> sink;
    {
        std::lock_guard lock(s.mutex);
        WriteLocked(s, line);
        sink = s.sink;
    }
    if (sink) (*sink)(line);
}

void Log::SetConsole(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

bool Log::IsConsole() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.console;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    bool ok = true;
    {
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        if (path.empty()) return true;
        s.file = std::fopen(path.c_str(), "a");
        ok = s.file != nullptr;
    }
    if (!ok) Write("[log] could not open the log file " + path);
    return ok;
}

void Log::SetSink(std::function<void(std::string_view)> sink) {
    LogState& s = State();
    auto shared =
        sink ? std::make_shared<const std::function<void(std::string_view)>>(std::move(sink))
             : nullptr;
    std::lock_guard lock(s.mutex);
    s.sink = std::move(shared);
}

}  // namespace engine
