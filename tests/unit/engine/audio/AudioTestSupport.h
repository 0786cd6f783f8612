#pragma once
// Log capture and temp folders for the audio tests.
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace audio_test {

/// Collects engine log lines (and keeps them off stderr) while alive.
class LogCapture {
public:
    LogCapture() {
        console_ = engine::Log::IsConsole();
        engine::Log::SetConsole(false);
        engine::Log::SetSink([this](std::string_view line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    ~LogCapture() {
        engine::Log::SetSink({});
        engine::Log::SetConsole(console_);
    }
    /// Lines that contain `text`.
    int Count(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }
    std::size_t size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool console_;
};

/// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/zorvik-audio-XXXXXX";
        path_ = mkdtemp(templ);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace audio_test
