// DumpPreferences: every entry of the store as JSON, for inspecting a save without SQLite tools.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "src/save/DumpPreferences.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

// Through the printed text, as --prefs-dump shows it.
nlohmann::json Dump(engine::PreferenceStore& store) {
    // Parsing throws on malformed text, so a dump that is not valid JSON fails the test as well.
    return nlohmann::json::parse(DumpText(DumpPreferences(store)));
}

TEST(DumpPreferencesTest, EveryEntryWithItsKindAndValueInKeyOrder) {
    prefs_test::TempDir dir;
    {
        // The inner block closes this store before the file is opened again, so the dump shows
        // what reached the disk.
        auto store = engine::PreferenceStore::Open(dir / "preferences.sqlite");
        store->SetString("Coin", "500");
        store->SetFloat("Music_Volume", 0.25f);
        // A long is kept as two int entries. All 64 bits of -1 are set, so the high and the low
        // half each read -1.
        store->SetLong("InAppReviewLastRequestTicks", -1);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("bad utf8", "a\xff");
    }
    auto store = engine::PreferenceStore::Open(dir / "preferences.sqlite");
    // Arrays compare element by element, so the order counts too: capitals sort before small
    // letters, which puts "Music_Volume" ahead of "bad utf8".
    nlohmann::json expected = nlohmann::json::parse(R"([
        {"key": "Coin", "kind": "string", "value": "500"},
        {"key": "InAppReviewLastRequestTicks_highBits", "kind": "int", "value": -1},
        {"key": "InAppReviewLastRequestTicks_lowBits", "kind": "int", "value": -1},
        {"key": "Music_Volume", "kind": "float", "value": 0.25},
        {"key": "bad utf8", "kind": "string", "value": "a\ufffd"},
        {"key": "nan", "kind": "float", "value": null}
    ])");
    EXPECT_EQ(Dump(*store), expected);
}

TEST(DumpPreferencesTest, EmptyStoreIsAnEmptyList) {
    auto store = engine::PreferenceStore::OpenInMemory();
    EXPECT_EQ(Dump(*store), nlohmann::json::array());
}

}  // namespace
