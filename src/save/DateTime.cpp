/*
 * Converts a tick count to and from the system clock, calendar parts and ISO 8601 text. Ticks have
 * their own origin, and kUnixEpochTicks shifts them to the 1970 epoch on which std::chrono does
 * the calendar work. Parsing scans the digits, has FromParts check the ranges, then removes the
 * offset, and writes the result only when all of it succeeded. The JSON functions use this same
 * text form in both directions.
 */
#include "src/save/DateTime.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;

std::chrono::year_month_day Civil(std::int64_t ticks) {
    // Whole-day division drops the time of day, so the last tick before midnight still gives the
    // same date. This needs ticks of zero or more, since integer division rounds toward zero.
    std::int64_t daysSince1970 = ticks / kTicksPerDay - DateTime::kUnixEpochTicks / kTicksPerDay;
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(daysSince1970)));
}

// Parses exactly `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
    // `pos` moves only on success, but `out` may hold part of a number after a failure, so it
    // counts only when the result is true.
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += n;
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime DateTime::UtcNow() {
    return FromSystemClock(std::chrono::system_clock::now());
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point t) {
    // The cast drops whatever part of the clock's reading is finer than a tick.
    auto since = std::chrono::duration_cast<Duration>(t.time_since_epoch()).count();
    return FromTicks(since + kUnixEpochTicks);
}

std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Duration(ticks_ - kUnixEpochTicks)));
}

bool DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                         DateTime& out, std::int64_t subSecondTicks) {
    // Second 60 is refused, so a leap second cannot be expressed.
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || subSecondTicks < 0 || subSecondTicks >= kTicksPerSecond)
        return false;
    std::chrono::year_month_day ymd{std::chrono::year(year),
                                    std::chrono::month(static_cast<unsigned>(month)),
                                    std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 fails. `out` is
    // untouched on failure.
    if (month < 1 || day < 1 || !ymd.ok()) return false;
    std::int64_t days = std::chrono::sys_days(ymd).time_since_epoch().count();
    // `days` is negative before 1970: 1969-12-31 gives -1, one day less than kUnixEpochTicks. The
    // LL factors keep the sum in 64 bits.
    std::int64_t ticks = kUnixEpochTicks + days * kTicksPerDay +
                         (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
                         subSecondTicks;
    out = FromTicks(ticks);
    return true;
}

int DateTime::Year() const {
    return static_cast<int>(Civil(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}

std::string DateTime::ToIso8601() const {
    char buf[40];
    // Zero padding keeps the fields at the widths the parser expects; without it a remainder of 5
    // ticks would print as .5 and read back as half a second.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", Year(), Month(), Day(),
                  Hour(), Minute(), Second(), static_cast<long long>(ticks_ % kTicksPerSecond));
    return buf;
}

bool DateTime::TryParseIso8601(std::string_view s, DateTime& out) {
    size_t p = 0;
    int year, month, day, hour, minute, second;
    // Widths are strict, so 2024-3-5 is refused, and the seconds are required. Values such as
    // month 13 pass here and fail in FromParts.
    if (!Digits(s, p, 4, year) || !Expect(s, p, '-') || !Digits(s, p, 2, month) ||
        !Expect(s, p, '-') || !Digits(s, p, 2, day) || !Expect(s, p, 'T') ||
        !Digits(s, p, 2, hour) || !Expect(s, p, ':') || !Digits(s, p, 2, minute) ||
        !Expect(s, p, ':') || !Digits(s, p, 2, second))
        return false;
    std::int64_t fraction = 0;
    if (p < s.size() && s[p] == '.') {
        ++p;
        size_t digits = 0;
        // Brings the fraction to seven digits: .5 becomes 5000000, and .123456789 is cut to
        // 1234567 without rounding, its extra digits still being consumed.
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
            if (digits < 7) fraction = fraction * 10 + (s[p] - '0');
            ++digits;
            ++p;
        }
        if (digits == 0) return false;
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    // Text with neither Z nor an offset keeps 0 here and is read as UTC.
    std::int64_t offsetTicks = 0;
    if (p < s.size() && s[p] == 'Z') {
        ++p;
    } else if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        int sign = s[p] == '-' ? -1 : 1;
        ++p;
        int oh, om;
        if (!Digits(s, p, 2, oh) || !Expect(s, p, ':') || !Digits(s, p, 2, om) || oh > 14 ||
            om > 59)
            return false;
        offsetTicks = sign * (oh * 3600LL + om * 60LL) * kTicksPerSecond;
    }
    // Anything left over, such as a trailing space, makes the whole text invalid.
    if (p != s.size()) return false;
    DateTime local;
    if (!FromParts(year, month, day, hour, minute, second, local, fraction)) return false;
    // A plus offset is ahead of UTC, so it is subtracted: 12:00+02:00 becomes 10:00Z.
    std::int64_t utc = local.ticks_ - offsetTicks;
    // The offset can push a valid local time out of range: 0001-01-01T00:00:00+01:00 falls before
    // tick 0 and fails.
    if (utc < 0 || utc > kMaxTicks) return false;
    out = FromTicks(utc);
    return true;
}

DateTime DateTime::operator+(Duration d) const {
    std::int64_t delta = d.count();
    // Saturate instead of overflowing: far-off results pin to the ends of the range.
    if (delta > 0 && ticks_ > kMaxTicks - delta) return MaxValue();
    // A negative delta added to ticks of zero or more cannot overflow, so the sum is tested
    // directly; the upper end subtracts from kMaxTicks instead.
    if (delta < 0 && ticks_ + delta < 0) return MinValue();
    return FromTicks(ticks_ + delta);
}

void to_json(nlohmann::json& j, const DateTime& d) {
    j = d.ToIso8601();
}

// Both failures throw the library's own type_error, so callers catch them like any other JSON type
// mismatch, and `d` keeps its value.
void from_json(const nlohmann::json& j, DateTime& d) {
    if (!j.is_string())
        throw nlohmann::json::type_error::create(302, "a date-time must be a JSON string", &j);
    if (!DateTime::TryParseIso8601(j.get_ref<const std::string&>(), d))
        throw nlohmann::json::type_error::create(302, "not an ISO 8601 date-time", &j);
}
