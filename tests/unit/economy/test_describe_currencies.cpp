// DescribeCurrencies: what --prefs-dump says each saved amount reads as, without changing the
// store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/economy/DescribeCurrencies.h"
#include "tests/unit/economy/EconomyTestSupport.h"

namespace {

class DescribeCurrenciesTest : public economy_test::StoreTest {};

TEST_F(DescribeCurrenciesTest, EachCurrencyWithItsRawEntryAndWhatItReadsAs) {
    auto other = engine::PreferenceStore::OpenInMemory();
    other->SetString("Coin", "1500");
    other->SetString("Hint", "abc");
    other->SetInt("Compass", 4);  // an int entry, not the text the game writes
    other->SetString("Level_Progress", "7");
    const auto before = other->Entries();

    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"currency": "Coin", "key": "Coin", "amount": 1500, "state": "saved", "saved": "1500"},
        {"currency": "Eraser", "key": "Hint", "amount": 0, "state": "unreadable", "saved": "abc"},
        {"currency": "SlowTime", "key": "Compass", "amount": 0, "state": "unreadable",
         "saved": 4},
        {"currency": "AutoMove", "key": "HourGlass", "amount": 0, "state": "default",
         "saved": null}
    ])");
    EXPECT_EQ(DescribeCurrencies(*other), expected);

    // Read only, and the game's own store is current again afterwards.
    ASSERT_EQ(other->Entries().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(other->Entries()[i].key, before[i].key);
        EXPECT_EQ(other->Entries()[i].value, before[i].value);
    }
    EXPECT_EQ(&engine::PlayerPrefs::Current(), store.get());
    EXPECT_TRUE(Keys().empty());
}

}  // namespace
