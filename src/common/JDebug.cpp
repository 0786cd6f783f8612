/*
 * Filters, formats and writes log lines. The warning, error and engine-colour variants all end in
 * the SetMessage that takes a packed colour, which sends the line to the engine log and, if asked,
 * to stdout. Two atomic flags steer this and can be flipped from any thread.
 */
#include "src/common/JDebug.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/core/Log.h"

namespace {

std::atomic<bool> g_disabled{false};
std::atomic<bool> g_consoleLog{false};

std::mutex& ConsoleMutex() {
    static std::mutex m;
    return m;
}

// Linux puts the tracing process's id after "TracerPid:", or 0 when there is none. The label is 10
// characters long, hence the offset; strtol skips the whitespace. An unreadable file counts as no
// debugger.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
    }
    return false;
}

}  // namespace

std::string JDebug::Format(std::string_view message, std::uint32_t colour) {
    if (colour == 0) return std::string(message);
    // The tag needs 8 + 8 + 1 characters and a terminator, 18 of the 24 bytes.
    char tag[24];
    std::snprintf(tag, sizeof tag, "<color=#%08X>", static_cast<unsigned>(colour));
    std::string line = tag;
    line.append(message);
    line += "</color>";
    return line;
}

void JDebug::SetMessage(std::string_view message, std::uint32_t colour, bool isDebug) {
    if (!isDebug || g_disabled.load()) return;
    std::string line = Format(message, colour);
    engine::Log::Write(line);
    if (g_consoleLog.load()) {
        // Held over all three calls so that lines from different threads do not mix.
        std::lock_guard lock(ConsoleMutex());
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void JDebug::SetMessage(std::string_view message, const engine::Color& colour, bool isDebug) {
    SetMessage(message, colour.ToRGBA32(), isDebug);
}

void JDebug::SetWarningMessage(std::string_view message, bool isDebug) {
    SetMessage(std::string(kWarningPrefix) + std::string(message), kWarningColour, isDebug);
}

void JDebug::SetErrorMessage(std::string_view message, bool isForceBrake, bool isDebug) {
    // Tested here as well, because a silenced error must not raise the trap either.
    if (!isDebug || g_disabled.load()) return;
    SetMessage(std::string(kErrorPrefix) + std::string(message), kErrorColour, isDebug);
    // Without a debugger SIGTRAP would end the game, so it is raised only under one.
    if (isForceBrake && DebuggerAttached()) std::raise(SIGTRAP);
}

bool JDebug::IsDisableJDebug() {
    return g_disabled.load();
}
void JDebug::SetDisableJDebug(bool disabled) {
    g_disabled.store(disabled);
}
bool JDebug::IsConsoleLog() {
    return g_consoleLog.load();
}
void JDebug::SetConsoleLog(bool enabled) {
    g_consoleLog.store(enabled);
}
