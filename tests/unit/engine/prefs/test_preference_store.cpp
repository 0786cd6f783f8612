// The preference store on a healthy file: entry kinds and encodings, has/delete, reopen, flush.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using namespace prefs_test;

namespace {

class StoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    LogCapture log;
    std::filesystem::path file = dir / PreferenceStore::kDefaultFileName;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);

    void Reopen() {
        store.reset();
        store = PreferenceStore::Open(file);
    }
};

TEST_F(StoreTest, EveryKindRoundTripsAcrossAReopen) {
    const std::string withNul("a\0b", 3);
    store->SetInt("int", -7);
    store->SetInt("intMin", std::numeric_limits<std::int32_t>::min());
    store->SetFloat("float", 0.1f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("text", "päs \"quoted\" 🙂");
    store->SetString("empty", "");
    store->SetString("nul", withNul);
    ASSERT_TRUE(store->IsPersistent());
    Reopen();
    EXPECT_EQ(store->GetInt("int", 0), -7);
    EXPECT_EQ(store->GetInt("intMin", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetFloat("float", 0.f), 0.1f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.f)));
    EXPECT_EQ(store->GetString("text", "x"), "päs \"quoted\" 🙂");
    EXPECT_EQ(store->GetString("empty", "x"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, MissingKeysAndOtherKindsGiveTheDefault) {
    EXPECT_EQ(store->GetInt("none", 42), 42);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "d"), "d");
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_FALSE(store->HasKey("None")) << "keys are case-sensitive";
    store->SetString("k", "5");
    EXPECT_EQ(store->GetInt("k", 9), 9);
    EXPECT_EQ(store->GetFloat("k", 9.f), 9.f);
    store->SetInt("k", 5);  // replaces the string entry
    EXPECT_EQ(store->GetInt("k", 9), 5);
    EXPECT_EQ(store->GetString("k", "d"), "d");
    EXPECT_FALSE(store->HasKey("K"));
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(StoreTest, BoolIsTrueOnlyForAStoredOne) {
    struct Case {
        const char* what;
        std::int32_t stored;
        bool expected;
    };
    const Case cases[] = {
        {"one", 1, true}, {"zero", 0, false}, {"two", 2, false}, {"minus one", -1, false}};
    for (const Case& c : cases) {
        store->SetInt("b", c.stored);
        EXPECT_EQ(store->GetBool("b", true), c.expected) << c.what;
        EXPECT_EQ(store->GetBool("b", false), c.expected) << c.what;
    }
    EXPECT_TRUE(store->GetBool("missing", true));
    EXPECT_FALSE(store->GetBool("missing"));
    store->SetBool("b", true);
    EXPECT_EQ(store->GetInt("b", -5), 1);
    store->SetBool("b", false);
    EXPECT_EQ(store->GetInt("b", -5), 0);
}

TEST_F(StoreTest, LongIsTwoIntHalves) {
    struct Case {
        std::int64_t value;
        std::int32_t low, high;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-1, -1, -1},
        {std::int64_t{1} << 32, 0, 1},
        {0xFFFFFFFFLL, -1, 0},
        {std::numeric_limits<std::int64_t>::max(), -1, 0x7FFFFFFF},
        {std::numeric_limits<std::int64_t>::min(), 0, std::numeric_limits<std::int32_t>::min()},
        {638'700'000'000'000'000LL,
         static_cast<std::int32_t>(638'700'000'000'000'000LL & 0xFFFFFFFF),
         static_cast<std::int32_t>(638'700'000'000'000'000LL >> 32)},
    };
    for (const Case& c : cases) {
        store->SetLong("Ticks", c.value);
        EXPECT_EQ(store->GetInt("Ticks_lowBits", 7), c.low) << c.value;
        EXPECT_EQ(store->GetInt("Ticks_highBits", 7), c.high) << c.value;
        EXPECT_EQ(store->GetLong("Ticks", 5), c.value);
        EXPECT_FALSE(store->HasKey("Ticks"));
    }
    // Each missing half comes from the matching half of the default.
    const std::int64_t def = (std::int64_t{3} << 32) | 9;
    EXPECT_EQ(store->GetLong("none", def), def);
    store->SetInt("half_lowBits", 1);
    EXPECT_EQ(store->GetLong("half", def), (std::int64_t{3} << 32) | 1);
}

TEST_F(StoreTest, DeleteAndDeleteAllLastAcrossAReopen) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("a");
    store->DeleteKey("never");
    EXPECT_FALSE(store->HasKey("a"));
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b", 0), 2);
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    Reopen();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("after", 1);
    EXPECT_EQ(store->GetInt("after", 0), 1);
}

TEST_F(StoreTest, WritesAreCommittedAndFlushPutsThemInTheDatabaseFile) {
    store->SetInt("level", 12);
    store->SetLong("ticks", -2);
    // A second connection sees the write at once: it is committed, not buffered.
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'level'"),
              std::vector<std::string>{"12"});
    ASSERT_TRUE(store->Flush());
    // The database file alone, without its write-ahead log, now holds every entry.
    EXPECT_EQ(RawQuery(file, "SELECT key FROM prefs ORDER BY key",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI),
              (std::vector<std::string>{"level", "ticks_highBits", "ticks_lowBits"}));
}

// What the database file alone holds under `key`, read past the write-ahead log.
std::vector<std::string> InDatabaseFile(const std::filesystem::path& file, const std::string& key) {
    return RawQuery(file, "SELECT value FROM prefs WHERE key = '" + key + "'",
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// The int the database file alone holds under `key`, waiting for it to reach `atLeast`: the
// checkpoint runs on a thread of its own, which a loaded machine may leave waiting for a
// while. -1 when it never does within half a minute.
int EventuallyInDatabaseFile(const std::filesystem::path& file, const std::string& key,
                             int atLeast) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        auto rows = InDatabaseFile(file, key);
        const int value = rows.size() == 1 ? std::stoi(rows[0]) : -1;
        if (value >= atLeast) return value;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

TEST_F(StoreTest, TheLogReachesTheDatabaseFileOffTheWritingThreadWithoutAFlush) {
    store->SetInt("early", 1);
    EXPECT_TRUE(InDatabaseFile(file, "early").empty()) << "a write stays in the log at first";
    store->Maintain();  // a scene load
    EXPECT_EQ(EventuallyInDatabaseFile(file, "early", 1), 1);

    // A long run of writes fills the log; it is copied when it holds about a thousand pages,
    // without anyone asking and without holding up the writes.
    for (std::int32_t i = 0; i < 1100; ++i) store->SetInt("count", i);
    EXPECT_GE(EventuallyInDatabaseFile(file, "count", 900), 900);
    // Writes go on into the reused log, and every one is kept.
    for (std::int32_t i = 1100; i < 1200; ++i) store->SetInt("count", i);
    Reopen();
    EXPECT_EQ(store->GetInt("count", -1), 1199);
    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(StoreTest, TheLogStaysBoundedUnderWritesWithNoPause) {
    // Writes with no pause never give a background checkpoint the moment to copy the whole
    // log, which it needs to start over; the writing thread steps in at ten thousand pages.
    for (std::int32_t i = 0; i < 12000; ++i) store->SetInt("count", i);
    const auto logBytes = std::filesystem::file_size(file.string() + "-wal");
    EXPECT_LE(logBytes, 10000u * (4096 + 24) + 32) << "log pages of 4 KiB and their headers";
    Reopen();
    EXPECT_EQ(store->GetInt("count", -1), 11999);
}

TEST_F(StoreTest, EntriesAreSortedByKeyWithTheirKinds) {
    store->SetString("b", "x");
    store->SetFloat("c", 2.5f);
    store->SetInt("a", 1);
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].Kind(), engine::PrefKind::Int);
    EXPECT_EQ(entries[1].Kind(), engine::PrefKind::String);
    EXPECT_EQ(entries[2].Kind(), engine::PrefKind::Float);
    EXPECT_EQ(std::get<float>(entries[2].value), 2.5f);
}

TEST(PlayerPrefsTest, ActsOnTheStoreInUseAndOnAMemoryStoreWithout) {
    auto mine = PreferenceStore::OpenInMemory();
    engine::PlayerPrefs::Use(mine.get());
    engine::PlayerPrefs::SetLong("t", -1);
    engine::PlayerPrefs::SetBool("b", true);
    EXPECT_EQ(mine->GetLong("t", 0), -1);
    EXPECT_TRUE(mine->GetBool("b"));
    engine::PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("t"));
    engine::PlayerPrefs::SetInt("fallback", 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("fallback"), 3);
    EXPECT_FALSE(mine->HasKey("fallback"));
    EXPECT_TRUE(engine::PlayerPrefs::Flush());
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
