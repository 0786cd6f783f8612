// Two copies of the game on one data folder: two stores, two connections, one file.
#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>

#include "engine/prefs/PreferenceStore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

TEST(StoreSharingTest, TwoCopiesStartingOnAFreshFolderAtOnceBothSave) {
    LogCapture log;
    for (int round = 0; round < 20; ++round) {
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
        EXPECT_EQ(stores[0]->GetInt("copy1", 0), 2) << "each sees the other's write";
        EXPECT_EQ(stores[1]->GetInt("copy0", 0), 1);
    }
    EXPECT_FALSE(log.Contains("already exists"));
    EXPECT_FALSE(log.Contains("in memory"));
}

}  // namespace
