// The number types of the currency modules: what each reads from a saved text, and the float
// module's limits (no currency uses it, so the manager's tests do not reach it).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "src/economy/ModuleCurrencyFloat.h"
#include "src/economy/ModuleCurrencyInt.h"
#include "src/economy/ModuleCurrencyLong.h"
#include "tests/unit/economy/EconomyTestSupport.h"

using engine::PlayerPrefs;

namespace {

// Runs one table of texts through the int, long and float currencies, then drives a float currency
// through clamping, NaN, payment and a reload. The second test is one running sequence: its steps
// work on the amount left by the steps before, and at the end a second module under the same key
// reads back what the first one saved. The fixture adds nothing to StoreTest, which supplies the
// log that the NaN checks count lines in.
class ModuleCurrencyTest : public economy_test::StoreTest {};

TEST_F(ModuleCurrencyTest, EachTypeReadsExactlyTheTextItWrites) {
    struct Case {
        const char* text;
        bool asInt, asLong, asFloat;
    };
    // The integer rows sit on the type limits: 2147483648 is one more than an int32 holds and
    // 9223372036854775808 one more than an int64 holds, so each must fail there and still pass in
    // the wider type. For float, 3.4028235e38 is the largest finite value and 3.5e38 lies beyond
    // it.
    const Case cases[] = {
        {"0", true, true, true},
        {"-2147483648", true, true, true},
        {"2147483648", false, true, true},
        {"-9223372036854775808", false, true, true},
        {"9223372036854775808", false, false, true},
        {"1.5", false, false, true},
        {"-2.5e-3", false, false, true},
        {"3.4028235e38", false, false, true},
        {"3.5e38", false, false, false},
        {"inf", false, false, false},
        {"nan", false, false, false},
        {"", false, false, false},
        {"1 ", false, false, false},
        {"--1", false, false, false},
        {"1,000", false, false, false},
    };
    ModuleCurrencyInt asInt("i", 0);
    ModuleCurrencyLong asLong("l", 0);
    ModuleCurrencyFloat asFloat("f", 0.f);
    for (const Case& c : cases) {
        std::int32_t i = 0;
        std::int64_t l = 0;
        float f = 0.f;
        EXPECT_EQ(asInt.TryParse(c.text, i), c.asInt) << c.text;
        EXPECT_EQ(asLong.TryParse(c.text, l), c.asLong) << c.text;
        EXPECT_EQ(asFloat.TryParse(c.text, f), c.asFloat) << c.text;
    }
    // What is saved reads back to the same amount.
    for (float v : {0.1f, -1234.5678f, 3.4028235e38f, 1e-30f}) {
        float back = 0.f;
        ASSERT_TRUE(asFloat.TryParse(ModuleCurrencyFloat::TextOf(v), back)) << v;
        // Compared exactly, not nearly: the text has to carry enough digits to name one single
        // float.
        EXPECT_EQ(back, v);
    }
}

TEST_F(ModuleCurrencyTest, FloatAmountsStayFiniteAndWithinTheirLimits) {
    ModuleCurrencyFloat module("Dust", 1.5f);
    module.InitCurrency();
    EXPECT_EQ(module.Value(), 1.5f);
    module.SetValue(3e38f);
    // The plain sum, 6e38, would overflow a float to infinity, so the amount has to stop at the
    // largest finite value.
    module.AddCurrency(3e38f, false);
    EXPECT_EQ(module.Value(), std::numeric_limits<float>::max());
    module.AddCurrency(-std::numeric_limits<float>::infinity(), false);
    EXPECT_EQ(module.Value(), -std::numeric_limits<float>::max());

    int told = 0;
    // Subscribed only now, so the count covers the calls from here on: one for 2.25 and none for
    // the three NaN calls.
    module.SubscribeOnUpdate(Action([&] { ++told; }));
    module.SetValue(2.25f);
    module.AddCurrency(std::numeric_limits<float>::quiet_NaN(), false);
    module.AddCurrency(std::numeric_limits<float>::quiet_NaN(), true);
    module.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(module.Value(), 2.25f);
    EXPECT_EQ(module.StoredValue(), 0.f);
    EXPECT_EQ(told, 1) << "a NaN changes nothing and tells nobody";
    EXPECT_EQ(log.Count("with NaN changes nothing"), 3);

    // Having exactly the price is enough.
    EXPECT_TRUE(module.IsPaidCurrency(2.25f));
    EXPECT_FALSE(module.IsPaidCurrency(2.5f));
    module.PaidCurrency(1.0f);
    ModuleCurrencyFloat restarted("Dust", 1.5f);
    // 2.25 - 1 leaves 1.25, which differs from the default of 1.5, so this shows that the saved
    // amount wins over the default.
    EXPECT_EQ(restarted.InitCurrency().Value(), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Dust"), "1.25");
}

}  // namespace
