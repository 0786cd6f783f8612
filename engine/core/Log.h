#pragma once
// The engine log: one place every layer writes its diagnostic lines to. Lines go to stderr
// (unless switched off), to an optional log file in the data folder, and to a test sink.
// Never shown to the player.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
  public:
    /// Writes one line (a newline is added). Thread-safe; never throws.
    static void Write(std::string_view line);

    /// Turns the stderr copy on or off (default on). Thread-safe.
    static void SetConsole(bool enabled);
    static bool IsConsole();

    /// Appends every later line to the file at `path` (created when missing); an empty path
    /// closes the current file. Returns false (and writes a line) when the file cannot be
    /// opened; the previous file is closed either way.
    static bool SetFile(const std::string& path);

    /// Test hook: every later line is also passed to `sink` (an empty function removes it).
    /// The sink is called outside the log's lock, so it may itself write to the log.
    static void SetSink(std::function<void(std::string_view)> sink);
};

}  // namespace engine
