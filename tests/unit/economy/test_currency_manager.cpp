// CurrencyManager and its modules: first start, saved texts good and bad, limits, the pending
// coins, subscriptions through the manager, saving before telling, and types without a
// module.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "src/economy/CurrencyManager.h"
#include "tests/unit/economy/EconomyTestSupport.h"

using engine::PlayerPrefs;

namespace {

// The base gives each test an empty in-memory store, so a manager built in a test sees only what
// that test saved.
class CurrencyManagerTest : public economy_test::StoreTest {};

// The boosters are saved under keys that differ from their type names. Any key not listed falls
// through to Coin, so a new currency needs a line here before it can appear in the table of
// unreadable texts.
CurrencyType TypeSavedUnder(const std::string& key) {
    if (key == "Hint") return CurrencyType::Eraser;
    if (key == "Compass") return CurrencyType::SlowTime;
    if (key == "HourGlass") return CurrencyType::AutoMove;
    return CurrencyType::Coin;
}

// Defaults are served from memory: 500 coins and no boosters. They are not written back, so an
// untouched store stays empty and a later change of default would still reach such a player.
TEST_F(CurrencyManagerTest, FirstStartHasDefaultsAndWritesNothing) {
    CurrencyManager manager;
    EXPECT_EQ(manager.CoinModule().Value(), 500);
    EXPECT_EQ(manager.Eraser().Value(), 0);
    EXPECT_EQ(manager.SlowTime().Value(), 0);
    EXPECT_EQ(manager.AutoMove().Value(), 0);
    EXPECT_EQ(manager.CoinModule().StoredValue(), 0);
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(log.size(), 0u) << "a missing key is not a fault";
}

// The texts sit at the top of the 64-bit range for coins and of the 32-bit range for a booster,
// and a negative stock is accepted as it is.
TEST_F(CurrencyManagerTest, SavedTextsReadBackAndAChangeSavesOnlyItsOwnKey) {
    PlayerPrefs::SetString("Coin", "9223372036854775807");
    PlayerPrefs::SetString("Hint", "-3");
    PlayerPrefs::SetString("Compass", "2147483647");
    PlayerPrefs::SetString("HourGlass", "7");
    CurrencyManager manager;
    EXPECT_EQ(manager.CoinModule().Value(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(manager.Eraser().Value(), -3);
    EXPECT_EQ(manager.SlowTime().Value(), 2147483647);
    EXPECT_EQ(manager.AutoMove().Value(), 7);

    manager.AddCurrency(CurrencyType::AutoMove, 5);
    EXPECT_EQ(PlayerPrefs::GetString("HourGlass"), "12");
    EXPECT_EQ(PlayerPrefs::GetString("Hint"), "-3");
    // A second manager on the same store stands for a restart: it can know the 12 (7 + 5) only
    // from the saved text.
    CurrencyManager restarted;
    EXPECT_EQ(restarted.AutoMove().Value(), 12);
}

TEST_F(CurrencyManagerTest, UnreadableSavedTextReadsAsTheDefaultUntilTheNextChangeReplacesIt) {
    struct Case {
        const char* what;
        const char* key;
        const char* text;
    };
    // The overflow rows are one past the limit, so 2147483647 reads but 2147483648 does not. The
    // other rows hold text that a lenient parser would accept in part, such as "12abc" as 12 or "
    // 4" as 4; here the whole text must be a plain decimal integer.
    const Case cases[] = {
        {"letters", "Hint", "abc"},
        {"empty", "Compass", ""},
        {"int overflow", "HourGlass", "2147483648"},
        {"int underflow", "Hint", "-2147483649"},
        {"long overflow", "Coin", "9223372036854775808"},
        {"trailing junk", "Coin", "12abc"},
        {"fraction in an int", "Compass", "1.5"},
        {"spaces", "HourGlass", " 4"},
        {"plus sign", "Hint", "+4"},
        {"hexadecimal", "Coin", "0x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share keys, and each row changes its own, so what the previous row left must go
        // first.
        store->DeleteAll();
        // A capture for this row alone, so the count below does not add up over the table.
        test_support::LogCapture caught;
        PlayerPrefs::SetString(c.key, c.text);
        CurrencyManager manager;
        EXPECT_EQ(manager.CoinModule().Value(), 500);
        EXPECT_EQ(manager.Eraser().Value(), 0);
        EXPECT_EQ(manager.SlowTime().Value(), 0);
        EXPECT_EQ(manager.AutoMove().Value(), 0);
        // One message for the damaged key. The rest are merely missing and read as defaults.
        EXPECT_EQ(caught.Count(std::string("Currency \"") + c.key + "\""), 1);
        // Reading leaves the bad text in place; the next change writes a good one.
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "missing"), c.text);
        manager.AddCurrency(TypeSavedUnder(c.key), 1);
        // The change is applied to the default the bad text was read as: 500 + 1 for coins, 0 + 1
        // for a booster.
        const std::string expected = std::string(c.key) == "Coin" ? "501" : "1";
        EXPECT_EQ(PlayerPrefs::GetString(c.key), expected);
    }
}

// Amounts saturate at both ends of their type, 32 bits for boosters and 64 for coins. The saved
// text holds the limited value too, so it can be read back on the next start.
TEST_F(CurrencyManagerTest, AmountsStayWithinTheirLimits) {
    CurrencyManager manager;
    manager.Eraser().SetValue(2147483647);
    manager.AddCurrency(CurrencyType::Eraser, 1);
    EXPECT_EQ(manager.Eraser().Value(), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetString("Hint"), "2147483647");

    // A change too large for an int stock is held at its limit rather than wrapped.
    manager.AddCurrency(CurrencyType::SlowTime, std::int64_t{5000000000});
    EXPECT_EQ(manager.SlowTime().Value(), 2147483647);
    // Starts from the maximum left by the step above, so the stock crosses the whole int range in
    // one change and must stop at the bottom.
    manager.AddCurrency(CurrencyType::SlowTime, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(manager.SlowTime().Value(), -2147483648);
    // Paying subtracts, and the 64-bit minimum has no positive counterpart, so simply negating it
    // would overflow.
    manager.PaidCurrency(CurrencyType::AutoMove, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(manager.AutoMove().Value(), 2147483647) << "paying the minimum adds the maximum";

    // One below the limit, so adding 10 would pass it by 9. The mirrored case follows at the lower
    // end.
    manager.CoinModule().SetValue(std::numeric_limits<std::int64_t>::max() - 1);
    manager.AddCurrency(CurrencyType::Coin, 10);
    EXPECT_EQ(manager.CoinModule().Value(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "9223372036854775807");
    manager.CoinModule().SetValue(std::numeric_limits<std::int64_t>::min() + 1);
    manager.AddCurrency(CurrencyType::Coin, -10);
    EXPECT_EQ(manager.CoinModule().Value(), std::numeric_limits<std::int64_t>::min());
}

// With the third argument true, coins are set aside: the balance, the store and the subscribers
// stay as they were until SumStoredValue moves the whole sum over in one change, 500 + 120 = 620,
// and tells subscribers once.
TEST_F(CurrencyManagerTest, PendingCoinsChangeNothingUntilSummed) {
    CurrencyManager manager;
    int told = 0;
    manager.Subscribe(CurrencyType::Coin, Action([&] { ++told; }));
    manager.AddCurrency(CurrencyType::Coin, 100, true);
    manager.AddCurrency(CurrencyType::Coin, 20, true);
    EXPECT_EQ(manager.CoinModule().Value(), 500);
    EXPECT_EQ(manager.CoinModule().StoredValue(), 120);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(log.Contains("##AddCurrency to store 100 "));

    manager.SumStoredValue();
    EXPECT_EQ(manager.CoinModule().Value(), 620);
    EXPECT_EQ(manager.CoinModule().StoredValue(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "620");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.Contains("SumStoredValue"));

    // Pending coins live in memory only: a restart starts with none.
    manager.AddCurrency(CurrencyType::Coin, 50, true);
    CurrencyManager restarted;
    EXPECT_EQ(restarted.CoinModule().Value(), 620);
    EXPECT_EQ(restarted.CoinModule().StoredValue(), 0);
    // Reload takes the balance from the store again and drops the 50 still pending, without
    // calling the subscribers.
    manager.Reload();
    EXPECT_EQ(manager.CoinModule().StoredValue(), 0);
    EXPECT_EQ(told, 1) << "rereading tells nobody";
}

// The flag that makes coins wait has no effect on a booster: the amount is added, saved and
// announced straight away, and its pending value stays at 0.
TEST_F(CurrencyManagerTest, OnlyCoinsWaitAStoreAddOfABoosterCountsAtOnce) {
    CurrencyManager manager;
    int told = 0;
    manager.Subscribe(CurrencyType::SlowTime, Action([&] { ++told; }));
    manager.AddCurrency(CurrencyType::SlowTime, 2, true);
    EXPECT_EQ(manager.SlowTime().Value(), 2);
    EXPECT_EQ(manager.SlowTime().StoredValue(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Compass"), "2");
    EXPECT_EQ(told, 1);
}

TEST_F(CurrencyManagerTest, EveryChangeIsSavedBeforeAnySubscriberHearsOfIt) {
    CurrencyManager manager;
    std::vector<std::string> seen;
    // Records the value in memory beside the saved text at the moment of the call. If the callback
    // came before the save, the first entry would read "3/unsaved" and later ones would show the
    // older text.
    Action reader([&] {
        seen.push_back(std::to_string(manager.Eraser().Value()) + "/" +
                       PlayerPrefs::GetString("Hint", "unsaved"));
    });
    manager.Subscribe(CurrencyType::Eraser, reader);
    manager.AddCurrency(CurrencyType::Eraser, 3);
    // Only asks whether the price is covered. It takes nothing and tells nobody, which is why
    // three changes below give exactly three records.
    ASSERT_TRUE(manager.IsPaidCurrency(CurrencyType::Eraser, 1));
    manager.PaidCurrency(CurrencyType::Eraser, 1);
    manager.Eraser().SetValue(9);
    EXPECT_EQ(seen, (std::vector<std::string>{"3/3", "2/2", "9/9"}));
    EXPECT_TRUE(log.Contains("##PaidCurrency Eraser : 1"));

    // No subscriber left: a change still saves.
    manager.Unsubscribe(CurrencyType::Eraser, reader);
    manager.AddCurrency(CurrencyType::Eraser, 1);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("Hint"), "10");
}

// Callbacks run in the order they were added, and each currency keeps its own list, so a coin
// change calls neither of the AutoMove listeners.
TEST_F(CurrencyManagerTest, SubscribersHearTheirOwnCurrencyInSubscriptionOrder) {
    CurrencyManager manager;
    std::string calls;
    Action first([&] { calls += '1'; });
    Action second([&] { calls += '2'; });
    Action coins([&] { calls += 'c'; });
    manager.Subscribe(CurrencyType::AutoMove, first);
    manager.Subscribe(CurrencyType::AutoMove, second);
    manager.Subscribe(CurrencyType::Coin, coins);
    manager.AddCurrency(CurrencyType::AutoMove, 1);
    EXPECT_EQ(calls, "12");
    calls.clear();
    manager.AddCurrency(CurrencyType::Coin, 1);
    EXPECT_EQ(calls, "c");

    // Unsubscribing from another currency leaves the subscription alone.
    manager.Unsubscribe(CurrencyType::Coin, first);
    EXPECT_EQ(manager.AutoMove().Callback().size(), 2u);
    manager.Unsubscribe(CurrencyType::AutoMove, first);
    EXPECT_EQ(manager.AutoMove().Callback().size(), 1u);
}

// The balance check and the payment are separate steps. PaidCurrency does not repeat the check:
// paying 5 from a stock of 2 leaves -3 and saves it, so a caller that wants no debt must ask
// IsPaidCurrency first.
TEST_F(CurrencyManagerTest, SpendingChecksTheBalanceButHasNoFloor) {
    CurrencyManager manager;
    manager.AddCurrency(CurrencyType::Eraser, 2);
    EXPECT_TRUE(manager.IsPaidCurrency(CurrencyType::Eraser, 2));
    EXPECT_FALSE(manager.IsPaidCurrency(CurrencyType::Eraser, 3));
    // Cut down to 32 bits, 3000000000 would become -1294967296 and look affordable, so the
    // comparison has to use the full price.
    EXPECT_FALSE(manager.IsPaidCurrency(CurrencyType::Eraser, std::int64_t{3000000000}))
        << "a price beyond the int range is never covered";
    EXPECT_TRUE(manager.IsPaidCurrency(CurrencyType::Coin, 500));
    manager.PaidCurrency(CurrencyType::Eraser, 5);
    EXPECT_EQ(manager.Eraser().Value(), -3);
    EXPECT_EQ(PlayerPrefs::GetString("Hint"), "-3");
}

TEST_F(CurrencyManagerTest, ATypeWithoutAModuleIsIgnoredByEveryOperation) {
    CurrencyManager manager;
    int told = 0;
    Action listener([&] { ++told; });
    // HandSkin is a named type that has no balance; the other three are raw numbers cast to the
    // enum, one of them negative, so a lookup by type must cope with values outside its table.
    for (CurrencyType type : {CurrencyType::HandSkin, static_cast<CurrencyType>(5),
                              static_cast<CurrencyType>(-1), static_cast<CurrencyType>(1000)}) {
        manager.Subscribe(type, listener);
        manager.AddCurrency(type, 10);
        manager.AddCurrency(type, 10, true);
        manager.AddCurrency(type, 10, false);
        // Even a price of zero or less is not covered when there is no balance to pay from.
        EXPECT_FALSE(manager.IsPaidCurrency(type, 0));
        EXPECT_FALSE(manager.IsPaidCurrency(type, -10));
        manager.PaidCurrency(type, 1);
        manager.Unsubscribe(type, listener);
    }
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(told, 0);
    EXPECT_EQ(manager.CoinModule().Value(), 500);
    EXPECT_EQ(manager.CoinModule().StoredValue(), 0);
    // The three boosters share one module type, so their addresses fit one list. Coins are checked
    // apart, being of a different type.
    for (auto* module : {&manager.Eraser(), &manager.SlowTime(), &manager.AutoMove()}) {
        EXPECT_EQ(module->Value(), 0);
        EXPECT_TRUE(module->Callback().empty());
    }
    EXPECT_TRUE(manager.CoinModule().Callback().empty());
    EXPECT_TRUE(log.Contains("AddCurrency: no balance for HandSkin, ignored"));
    EXPECT_TRUE(log.Contains("no balance for 1000"));
}

}  // namespace
