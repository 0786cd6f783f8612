// Two copies of the game on one data folder: two stores, two connections, one file. Values
// that only grow are compared with what the file holds when they are written, a write that
// meets the other copy's lock fails fast and is written later, and neither copy loses a value.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PrefBatch;
using engine::PreferenceStore;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

class SharingTest : public ::testing::Test {
  protected:
    TempDir dir;
    LogCapture log;
    fs::path file = dir / PreferenceStore::kDefaultFileName;
    std::unique_ptr<PreferenceStore> first = PreferenceStore::Open(file);
    std::unique_ptr<PreferenceStore> second = PreferenceStore::Open(file);

    // A level win as the game saves it: progress raised, last played with it.
    engine::SaveResult Win(PreferenceStore& store, int level) {
        return store.Commit(PrefBatch().RaiseInt("progress", level, {{"last", level}}));
    }
};

TEST_F(SharingTest, ARaiseStoresOnlyWhenTheStoredValueIsNotHigher) {
    struct Case {
        const char* what;
        std::function<void(PreferenceStore&)> before;
        int raiseTo;
        int wantProgress, wantLast;
    };
    const Case cases[] = {
        {"nothing stored", [](PreferenceStore&) {}, 3, 3, 3},
        {"lower stored", [](PreferenceStore& s) { s.SetInt("progress", 2); }, 3, 3, 3},
        {"the same stored", [](PreferenceStore& s) { s.SetInt("progress", 3); }, 3, 3, 3},
        {"higher stored", [](PreferenceStore& s) { s.SetInt("progress", 7); }, 3, 7, -1},
        {"another kind stored", [](PreferenceStore& s) { s.SetString("progress", "9"); }, 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->DeleteAll();
        c.before(*first);
        EXPECT_TRUE(Win(*first, c.raiseTo).saved);
        EXPECT_EQ(first->GetInt("progress", -1), c.wantProgress);
        EXPECT_EQ(first->GetInt("last", -1), c.wantLast) << "stored with the raise, or not at all";
    }
}

TEST_F(SharingTest, AWinComparesWithTheStoredProgressNotTheOneReadAtStart) {
    // Both copies start with nothing; the second wins level 3, then the first wins level 2.
    ASSERT_EQ(first->GetInt("progress", 0), 0);
    ASSERT_TRUE(Win(*second, 3).saved);
    ASSERT_TRUE(Win(*first, 2).saved);
    EXPECT_EQ(first->GetInt("progress", 0), 3);
    EXPECT_EQ(first->GetInt("last", 0), 3) << "the lower win does not move last played either";
    ASSERT_TRUE(Win(*first, 4).saved);
    EXPECT_EQ(second->GetInt("progress", 0), 4);
}

TEST_F(SharingTest, AWriteMeetingAnotherCopysLockFailsFastAndIsWrittenLater) {
    HeldLock other(file);
    ASSERT_TRUE(other.held());
    engine::SaveResult result = first->SetInt("coins", 600);
    EXPECT_FALSE(result.saved);
    EXPECT_NE(result.reason.find("locked"), std::string::npos) << result.reason;
    EXPECT_FALSE(Win(*first, 2).saved) << "a raise waits in memory too";
    EXPECT_EQ(first->GetInt("coins", 0), 600) << "the run goes on with the value";
    EXPECT_EQ(first->GetInt("progress", 0), 2);
    EXPECT_EQ(first->UnsavedCount(), 3u) << "coins, progress and last played";
    EXPECT_NE(first->UnsavedReason().find("locked"), std::string::npos);
    EXPECT_FALSE(first->Flush()) << "a flush on the frame does not wait for the lock either";
    other.Release();

    // Meanwhile the other copy wins level 4; the kept raise is compared when it is written.
    ASSERT_TRUE(Win(*second, 4).saved);
    first->Maintain();  // a scene load
    EXPECT_EQ(first->UnsavedCount(), 0u);
    EXPECT_EQ(second->GetInt("coins", 0), 600);
    EXPECT_EQ(second->GetInt("progress", 0), 4);
    EXPECT_EQ(second->GetInt("last", 0), 4);

    // The next write carries kept ones with it.
    {
        HeldLock again(file);
        first->SetInt("a", 1);
    }
    EXPECT_TRUE(first->SetInt("b", 2).saved);
    EXPECT_EQ(second->GetInt("a", 0), 1);
    EXPECT_EQ(first->UnsavedCount(), 0u);
}

TEST(StoreSharingTest, AFirstOpenWaitsForTheCopyThatIsStillSettingUpTheNewFile) {
    // The other copy has made the table and holds the write lock to switch the new file to
    // WAL: the switch here cannot wait for that lock the usual way and must try again.
    LogCapture log;
    TempDir dir;
    const fs::path file = dir / PreferenceStore::kDefaultFileName;
    RawQuery(file,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
             " WITHOUT ROWID; PRAGMA application_id=1515345488; PRAGMA user_version=1;");
    ASSERT_EQ(RawQuery(file, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    HeldLock other(file);
    ASSERT_TRUE(other.held());
    std::unique_ptr<PreferenceStore> store;
    std::thread opener([&] { store = PreferenceStore::Open(file); });
    // Well inside the two seconds an open waits for another copy.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other.Release();
    opener.join();
    EXPECT_TRUE(store->IsPersistent()) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_TRUE(store->SetInt("coins", 5).saved);
    EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_FALSE(log.Contains("cannot write the store"));
}

TEST(StoreSharingTest, TwoCopiesStartingOnAFreshFolderAtOnceBothSave) {
    LogCapture log;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        TempDir dir;
        const fs::path file = dir / PreferenceStore::kDefaultFileName;
        std::unique_ptr<PreferenceStore> stores[2];
        std::barrier start(2);
        auto open = [&](int i) {
            start.arrive_and_wait();
            stores[i] = PreferenceStore::Open(file);
            stores[i]->SetInt("copy" + std::to_string(i), i + 1);
        };
        std::thread a(open, 0), b(open, 1);
        a.join();
        b.join();
        ASSERT_TRUE(stores[0]->IsPersistent() && stores[1]->IsPersistent());
        // A write that met the other's open holding the file is kept and written by the flush.
        EXPECT_TRUE(stores[0]->Flush(PreferenceStore::kExitLockWaitMs));
        EXPECT_TRUE(stores[1]->Flush(PreferenceStore::kExitLockWaitMs));
        EXPECT_EQ(stores[0]->GetInt("copy1", 0), 2) << "each sees the other's write";
        EXPECT_EQ(stores[1]->GetInt("copy0", 0), 1);
    }
    EXPECT_FALSE(log.Contains("already exists"));
    EXPECT_FALSE(log.Contains("cannot write the store"));
}

}  // namespace
