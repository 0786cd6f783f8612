#pragma once
// A UTC point in time counted in ticks of 100 ns since 0001-01-01T00:00:00Z, the count the
// saved "...Ticks" entries hold. Written to JSON as ISO 8601 round-trip text
// ("2026-12-23T07:25:19.0000000Z").
#include <chrono>
#include <compare>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <ratio>
#include <string>
#include <string_view>

class DateTime {
  public:
    /// One tick is 100 ns.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 end
    /// Ticks of 1970-01-01T00:00:00Z.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    /// The minimum value, 0001-01-01T00:00:00Z.
    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return FromTicks(kMaxTicks); }
    /// Ticks clamped to [MinValue, MaxValue].
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime d;
        d.ticks_ = ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks);
        return d;
    }
    /// The system clock now.
    static DateTime UtcNow();
    static DateTime FromSystemClock(std::chrono::system_clock::time_point t);
    /// A calendar time in UTC; false when a field is out of range (year 1..9999).
    static bool FromParts(int year, int month, int day, int hour, int minute, int second,
                          DateTime& out, std::int64_t subSecondTicks = 0);

    constexpr std::int64_t Ticks() const { return ticks_; }
    std::chrono::system_clock::time_point ToSystemClock() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24); }
    int Minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

    /// "yyyy-MM-ddTHH:mm:ss.fffffffZ".
    std::string ToIso8601() const;
    /// Reads "yyyy-MM-ddTHH:mm:ss", an optional fraction of up to 7 digits (further digits are
    /// dropped) and an optional "Z" or "+HH:MM"/"-HH:MM" offset (none means UTC).
    static bool TryParseIso8601(std::string_view text, DateTime& out);

    /// Clamped to [MinValue, MaxValue].
    DateTime operator+(Duration d) const;
    DateTime operator-(Duration d) const { return *this + (-d); }
    Duration operator-(DateTime other) const { return Duration(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

/// JSON string of ToIso8601().
void to_json(nlohmann::json& j, const DateTime& d);
/// Throws nlohmann::json::type_error when `j` is not a string of a valid date-time.
void from_json(const nlohmann::json& j, DateTime& d);
