// --grant: reading the amounts, and adding them only in an Internal build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/devtools/Grant.h"
#include "src/economy/CurrencyManager.h"
#include "src/levels/VersionControl.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

TEST(GrantTest, ReadsNameAmountPairs) {
    std::string error;
    // The last amount is the largest signed 64-bit value and must be read without loss. Negative
    // amounts are accepted, and the pairs keep the order they were given in.
    auto grant = ParseGrant("Coin=1000,Eraser=3,SlowTime=-2,AutoMove=9223372036854775807", error);
    ASSERT_TRUE(grant) << error;
    EXPECT_EQ(*grant, (std::vector<GrantAmount>{{CurrencyType::Coin, 1000},
                                                {CurrencyType::Eraser, 3},
                                                {CurrencyType::SlowTime, -2},
                                                {CurrencyType::AutoMove, 9223372036854775807}}));
}

TEST(GrantTest, BadTextNamesTheBadPart) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The text is split at commas and empty parts are kept, so a doubled or trailing comma gives a
    // part '' that is reported, while a wholly empty text gets the general usage message. Names
    // are matched with their exact letter case. Amounts allow no space, fraction or trailing
    // letter, and the 20-digit one does not fit in 64 bits. For a repeated name, the second pair
    // is the one quoted.
    const Case cases[] = {
        {"", "--grant needs Name=Amount pairs such as Coin=1000,Eraser=3"},
        {"Coin", "--grant: 'Coin' is not Name=Amount"},
        {"Coin=1,,Eraser=2", "--grant: '' is not Name=Amount"},
        {"Coin=1,", "--grant: '' is not Name=Amount"},
        {"Gem=5", "--grant: 'Gem=5': 'Gem' is not a balance (Coin, Eraser, SlowTime or AutoMove)"},
        {"coin=5",
         "--grant: 'coin=5': 'coin' is not a balance (Coin, Eraser, SlowTime or AutoMove)"},
        {"HandSkin=1",
         "--grant: 'HandSkin=1': 'HandSkin' is not a balance (Coin, Eraser, SlowTime or AutoMove)"},
        {"Eraser=", "--grant: 'Eraser=': '' is not a whole number"},
        {"Eraser=3x", "--grant: 'Eraser=3x': '3x' is not a whole number"},
        {"Eraser=1.5", "--grant: 'Eraser=1.5': '1.5' is not a whole number"},
        {"Coin=99999999999999999999",
         "--grant: 'Coin=99999999999999999999': "
         "'99999999999999999999' is not a whole number"},
        {"Coin= 5", "--grant: 'Coin= 5': ' 5' is not a whole number"},
        {"Coin=1,Coin=2", "--grant: 'Coin=2': Coin is given twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseGrant(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

class GrantApplyTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the store already exists when PlayerPrefs is
    // pointed at it.
    GrantApplyTest() { engine::PlayerPrefs::Use(store.get()); }
    ~GrantApplyTest() override {
        // The build variant and the PlayerPrefs store are process-wide, so both are reset for
        // later tests. This body runs before the members are destroyed, so PlayerPrefs lets go of
        // the store while it still exists.
        VersionControl::Instance().Load(nullptr);
        engine::PlayerPrefs::Use(nullptr);
    }
    /// Points the build variant at an asset saying `variant`.
    void Variant(const std::string& variant) {
        std::filesystem::create_directories(dir / "resources");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before Load reads it.
        std::ofstream(dir / "resources/VersionSetting.json")
            << R"({"versionBuild": ")" + variant + R"("})";
        engine::Resources resources(dir.str());
        VersionControl::Instance().Load(&resources);
    }

    test_support::LogCapture log;
    test_support::TempDir dir;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
};

TEST_F(GrantApplyTest, AnInternalBuildAddsAndSavesEachAmount) {
    for (const char* variant : {"Internal", "InternalUnlockAll"}) {
        // Both rounds share one store. Without this, the second would start from the 1500 coins
        // saved by the first and end at 2500. It has to come before the new manager is made.
        store->DeleteAll();
        Variant(variant);
        CurrencyManager manager;
        std::ostringstream err;
        EXPECT_TRUE(
            ApplyGrant({{CurrencyType::Coin, 1000}, {CurrencyType::Eraser, 3}}, manager, err));
        EXPECT_EQ(err.str(), "");
        // A new player starts with 500 coins, so granting 1000 gives 1500. Eraser starts from 0
        // and is saved under the key "Hint", as text like the coins.
        EXPECT_EQ(engine::PlayerPrefs::GetString("Coin"), "1500") << variant;
        EXPECT_EQ(engine::PlayerPrefs::GetString("Hint"), "3") << variant;
        // Nothing in this grant concerns "Compass", so that key must stay absent.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Compass"));
    }
    EXPECT_TRUE(log.Contains("Granted 1000 Coin"));
}

TEST_F(GrantApplyTest, AProductionBuildRefusesAndAddsNothing) {
    Variant("Production");
    CurrencyManager manager;
    std::ostringstream err;
    EXPECT_FALSE(ApplyGrant({{CurrencyType::Coin, 1000}}, manager, err));
    EXPECT_EQ(err.str(),
              "zorvik: --grant works only in an Internal build; this build is Production "
              "(resources/VersionSetting.json)\n");
    // The starting 500 is what the manager reports with nothing saved. The store stays empty, so
    // neither making the manager nor the refused grant writes to it.
    EXPECT_EQ(manager.CoinModule().Value(), 500);
    EXPECT_TRUE(store->Entries().empty());
}

}  // namespace
