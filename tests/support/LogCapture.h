/*
 * Redirects the engine's static log sink into a list and silences the console, whose earlier
 * setting the destructor puts back. The queries search that list under the mutex the sink takes,
 * so lines may arrive from other threads meanwhile. The sink is cleared, not restored, so two
 * captures must not overlap.
 */
#pragma once
// Collects engine log lines (and keeps them off stderr) while alive.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
  public:
    LogCapture() : console_(engine::Log::IsConsole()) {
        engine::Log::SetConsole(false);
        engine::Log::SetSink([this](std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() {
        // Removed first, because the sink points at this object and its list.
        engine::Log::SetSink({});
        engine::Log::SetConsole(console_);
    }
    // A copy would not be the object the sink writes to.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    /// Index of the first line containing `part`, or -1.
    int Find(const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const std::string& part) const { return Find(part) >= 0; }
    /// Lines that contain `part`.
    int Count(const std::string& part) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        // Adds 1 per matching line, however often the text occurs in it.
        for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
        return n;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool console_;
};

}  // namespace test_support
