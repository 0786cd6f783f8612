#pragma once
// The game's debug log. Lines go to the engine log (and to stdout when IsConsoleLog is set),
// optionally wrapped in a colour tag for log viewers that understand it. Never shown to the
// player. Thread-safe.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class JDebug {
  public:
    /// Colour of warnings, RRGGBBAA.
    static constexpr std::uint32_t kWarningColour = 0xFFEB04FF;
    /// Colour of errors, RRGGBBAA.
    static constexpr std::uint32_t kErrorColour = 0xFF0000FF;
    static constexpr std::string_view kWarningPrefix = "> ?? WARNING : ";
    static constexpr std::string_view kErrorPrefix = "> ?? ERROR : ";

    /// Writes `message`; with a non-zero `colour` (RRGGBBAA) it is wrapped as
    /// "<color=#RRGGBBAA>message</color>". Nothing when `isDebug` is false or the log is off.
    static void SetMessage(std::string_view message, std::uint32_t colour = 0, bool isDebug = true);
    /// The same with an engine colour (all components zero means no colour tag).
    static void SetMessage(std::string_view message, const engine::Color& colour,
                           bool isDebug = true);
    /// "> ?? WARNING : " + message in colour FFEB04FF.
    static void SetWarningMessage(std::string_view message, bool isDebug = true);
    /// "> ?? ERROR : " + message in colour FF0000FF; with `isForceBrake` it also stops in an
    /// attached debugger (and does nothing more when none is attached).
    static void SetErrorMessage(std::string_view message, bool isForceBrake = false,
                                bool isDebug = true);

    /// When set, nothing is written at all (default off).
    static bool IsDisableJDebug();
    /// Turns every line off (true) or back on.
    static void SetDisableJDebug(bool disabled);
    /// When set, lines are also printed to stdout (default off: stdout carries the headless
    /// run's event lines).
    static bool IsConsoleLog();
    /// Turns the stdout copy on or off.
    static void SetConsoleLog(bool enabled);

    /// The line SetMessage writes for `message` and `colour`.
    static std::string Format(std::string_view message, std::uint32_t colour);
};
