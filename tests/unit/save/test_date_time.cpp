// DateTime: the ISO 8601 round-trip text of saved dates and the tick count of "...Ticks" keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/save/DateTime.h"

namespace {

// Each text is parsed, printed in the one normal form, and parsed again to show that printing
// loses no ticks.
TEST(DateTimeTest, IsoTextRoundTripsAndReadsOffsets) {
    struct Case {
        const char* text;
        const char* normalised;
    };
    // An offset is taken off to reach UTC: 01:30 at +02:00 is 23:30 on the day before, here in the
    // previous year, while 23:00 at -01:00 becomes midnight of the next day. A text with no zone
    // counts as UTC. Fractions are padded to seven digits, and further digits are cut, not
    // rounded: .123456789 gives .1234567.
    const Case cases[] = {
        {"2026-12-23T07:05:09.1234567Z", "2026-12-23T07:05:09.1234567Z"},
        {"0001-01-01T00:00:00.0000000Z", "0001-01-01T00:00:00.0000000Z"},
        {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
        {"2024-02-29T12:00:00", "2024-02-29T12:00:00.0000000Z"},
        {"2026-01-01T01:30:00+02:00", "2025-12-31T23:30:00.0000000Z"},
        {"2026-01-01T23:00:00-01:00", "2026-01-02T00:00:00.0000000Z"},
        {"2026-01-01T00:00:00.5Z", "2026-01-01T00:00:00.5000000Z"},
        {"2026-01-01T00:00:00.123456789Z", "2026-01-01T00:00:00.1234567Z"},
    };
    for (const Case& c : cases) {
        DateTime d;
        ASSERT_TRUE(DateTime::TryParseIso8601(c.text, d)) << c.text;
        EXPECT_EQ(d.ToIso8601(), c.normalised);
        DateTime back;
        ASSERT_TRUE(DateTime::TryParseIso8601(d.ToIso8601(), back));
        EXPECT_EQ(back, d);
    }
}

TEST(DateTimeTest, MalformedTextIsRefused) {
    // Besides wrong shapes, the rows hold dates that do not exist (29 February 2025), an hour of
    // 24, a one-digit offset hour, full-width digits, and a first-year midnight whose +01:00
    // offset would put it before the earliest date.
    const char* bad[] = {"",
                         "2026-12-23",
                         "2026-12-23 07:05:09Z",
                         "2026-13-01T00:00:00Z",
                         "2025-02-29T00:00:00Z",
                         "2026-01-01T24:00:00Z",
                         "2026-01-01T00:60:00Z",
                         "2026-01-01T00:00:00.Z",
                         "2026-01-01T00:00:00Zjunk",
                         "2026-01-01T00:00:00+2:00",
                         "0001-01-01T00:00:00+01:00",
                         "９９９９-01-01T00:00:00Z"};
    for (const char* text : bad) {
        // A starting value of 42 ticks makes any write to the output during a failed parse
        // visible.
        DateTime d = DateTime::FromTicks(42);
        EXPECT_FALSE(DateTime::TryParseIso8601(text, d)) << text;
        EXPECT_EQ(d.Ticks(), 42) << "untouched on failure: " << text;
    }
}

TEST(DateTimeTest, TicksCountFromYearOneAndArithmeticSaturates) {
    DateTime epoch;
    ASSERT_TRUE(DateTime::FromParts(1970, 1, 1, 0, 0, 0, epoch));
    EXPECT_EQ(epoch.Ticks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(DateTime::FromSystemClock(epoch.ToSystemClock()), epoch);
    DateTime d;
    ASSERT_TRUE(DateTime::FromParts(2026, 12, 23, 7, 5, 9, d));
    EXPECT_EQ((d.Year()), 2026);
    EXPECT_EQ(d.Month(), 12);
    EXPECT_EQ(d.Day(), 23);
    EXPECT_EQ(d.Hour(), 7);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ((d + std::chrono::hours(24)).Day(), 24);
    // One tick more than the date holds would give -1, so the result stops at the earliest date
    // instead of going negative.
    EXPECT_EQ(d - DateTime::Duration(d.Ticks() + 1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue() + std::chrono::seconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    // 2026 is no leap year, and years start at 1, so both sets of parts are refused.
    EXPECT_FALSE(DateTime::FromParts(2026, 2, 29, 0, 0, 0, d));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0, d));
}

TEST(DateTimeTest, JsonIsTheIsoString) {
    DateTime d;
    ASSERT_TRUE(DateTime::FromParts(2026, 1, 2, 3, 4, 5, d));
    nlohmann::json j = d;
    EXPECT_EQ(j.dump(), R"("2026-01-02T03:04:05.0000000Z")");
    EXPECT_EQ(j.get<DateTime>(), d);
    // A value of the wrong JSON kind and a string that is no date end in the same exception type,
    // so one handler covers both.
    EXPECT_THROW(nlohmann::json(5).get<DateTime>(), nlohmann::json::type_error);
    EXPECT_THROW(nlohmann::json("soon").get<DateTime>(), nlohmann::json::type_error);
}

}  // namespace
