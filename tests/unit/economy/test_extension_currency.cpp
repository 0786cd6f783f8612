// ExtensionCurrency: the display text of amounts, in full and with SI suffixes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "src/economy/ExtensionCurrency.h"
#include "tests/support/LogCapture.h"

namespace {

// Amounts below ten million are shown in full with separators, larger ones in a unit and rounded
// to the nearest whole: 98765432100 is 98.77G and shows as 99G. The value passes through a float
// on the way, so 999999999 becomes 1e9 and shows as 1,000M.
TEST(ExtensionCurrencyTest, DisplayTexts) {
    struct Case {
        const char* what;
        std::int64_t amount;
        const char* text;
    };
    const Case cases[] = {
        {"below ten million in full", 9999999, "9,999,999"},
        {"ten million", 10000000, "10M"},
        {"fraction dropped", 12345678, "12M"},
        {"float rounds up to a thousand million", 999999999, "1,000M"},
        {"four digits before the suffix", 1234567890, "1,235M"},
        {"next unit", 98765432100, "99G"},
        {"int maximum", 2147483647, "2,147M"},
        {"zero", 0, "0"},
        {"small", 7, "7"},
        {"grouping", 1000, "1,000"},
        {"negative", -1234567, "-1,234,567"},
        {"long maximum", 9223372036854775807, "9,223P"},
    };
    test_support::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(ExtensionCurrency::GetSuffixCurrency(c.amount), c.text) << c.what;
        // Compares the int overload with the long one. Amounts above the int maximum are held at
        // it on both sides, because a plain cast would wrap to another number.
        EXPECT_EQ(ExtensionCurrency::GetSuffixCurrency(
                      static_cast<std::int32_t>(c.amount > 2147483647 ? 2147483647 : c.amount)),
                  ExtensionCurrency::GetSuffixCurrency(
                      c.amount > 2147483647 ? std::int64_t{2147483647} : c.amount))
            << c.what << ": int and long show the same";
    }
    EXPECT_EQ(log.size(), 0u);
}

TEST(ExtensionCurrencyTest, SuffixTextsAtTheEdges) {
    struct Case {
        const char* what;
        float amount;
        const char* text;
        bool logged;
    };
    // A unit serves from ten of itself up to ten thousand, where the next takes over: 1000 stays
    // in units and 25000 becomes 25k. Zero and tiny amounts give "0" quietly. Others outside the
    // range are still returned as grouped text, but an error is logged. The long last text is the
    // exact value of the float nearest to 1e29.
    const Case cases[] = {
        {"tens carry no suffix", 50.f, "50", false},
        {"a thousand shows in units", 1000.f, "1,000", false},
        {"thousands", 25000.f, "25k", false},
        {"zero", 0.f, "0", false},
        {"tiny", 1e-30f, "0", false},
        {"below ten has no suffix", 5.f, "5", true},
        {"negative has no suffix", -5e7f, "-50,000,000", true},
        {"largest suffix", 5e26f, "500Y", false},
        {"float just below 1e28", 1e28f, "10,000Y", false},
        {"beyond the largest suffix", 1e29f, "100,000,001,504,746,621,987,668,885,504", true},
    };
    for (const Case& c : cases) {
        // Each row gets its own capture, so an error logged by one row cannot satisfy the next.
        test_support::LogCapture log;
        EXPECT_EQ(ExtensionCurrency::GetSuffixSI(c.amount), c.text) << c.what;
        EXPECT_EQ(log.Contains("error"), c.logged) << c.what;
    }
    // Rounding half to even would give 12 here.
    EXPECT_EQ(ExtensionCurrency::Grouped(12.5), "13") << "halves round away from zero";
    EXPECT_EQ(ExtensionCurrency::Grouped(-12.5), "-13");
    // A value that rounds to zero must also lose its minus sign.
    EXPECT_EQ(ExtensionCurrency::Grouped(-0.4), "0");
}

// A double holds about 15 to 17 digits, so these 19-digit limits come out right only if the
// integer is never turned into one. The minimum is listed because it cannot be negated within 64
// bits.
TEST(ExtensionCurrencyTest, GroupedIntegersKeepEveryDigit) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {-999, "-999"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(ExtensionCurrency::GroupedInteger(n), text) << n;
}

}  // namespace
