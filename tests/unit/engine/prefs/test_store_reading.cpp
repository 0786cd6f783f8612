// Reading a store for a look (--prefs-dump) changes nothing: no file created, renamed or
// written in its folder, whatever state the store is in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

// A store whose last writes are only in its write-ahead log: the writer was killed.
void CrashAfterWriting(const fs::path& file, int count) {
    // The writer needs a process of its own, because SIGKILL cannot be aimed at a single store.
    pid_t pid = fork();
    if (pid == 0) {
        engine::Log::SetConsole(false);
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < count; ++i) store->SetInt("k" + std::to_string(i), i);
        // No destructor runs after this, so the connection is not closed and its log is not folded
        // into the database file.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    // Waits until the child is gone, and its file locks with it, before the caller looks at the
    // folder.
    waitpid(pid, &status, 0);
}

TEST(StoreReadingTest, ProblemsAreReportedAndTheFolderIsLeftAsItWas) {
    // `said` is a piece of the text that OpenReadOnly must put in `error` for this state.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { WriteFile(f, "no database"); }, "damaged"},
        {"another program's database",
         [](const fs::path& f) { RawQuery(f, "CREATE TABLE t(x); INSERT INTO t VALUES(1)"); },
         "not a preference store of this game"},
        {"a newer store",
         [](const fs::path& f) {
             // The temporary store is closed at the end of this statement, before the version is
             // raised behind its back.
             PreferenceStore::Open(f)->SetInt("Level_Progress", 3);
             RawQuery(f, "PRAGMA user_version = 2");
         },
         "newer version"},
        {"an empty file", [](const fs::path& f) { WriteFile(f, ""); }, "cannot read"},
        {"no file", [](const fs::path&) {}, "no store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        fs::path f = d / PreferenceStore::kDefaultFileName;
        c.make(f);
        const auto before = FolderContents(d.path());
        std::string error;
        // Open would set a damaged file aside and start afresh; the read-only way must give null
        // and a reason instead. With no file at all, the folder must also stay empty.
        EXPECT_EQ(PreferenceStore::OpenReadOnly(f, error), nullptr);
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(FolderContents(d.path()), before);
    }
}

TEST(StoreReadingTest, AHealthyStoreIsReadAsItIsAndStaysSo) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        int entries;
    };
    const Case cases[] = {
        {"closed cleanly", [](const fs::path& f) { PreferenceStore::Open(f)->SetInt("k0", 0); }, 1},
        {"crashed with its index", [](const fs::path& f) { CrashAfterWriting(f, 50); }, 50},
        {"crashed, index lost",
         [](const fs::path& f) {
             CrashAfterWriting(f, 50);
             // SQLite can rebuild the index from the log, so all 50 entries must still be found,
             // yet no new index file may remain in the folder.
             fs::remove(f.string() + "-shm");
         },
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir d;
        fs::path f = d / PreferenceStore::kDefaultFileName;
        c.make(f);
        const auto before = FolderContents(d.path());
        std::string error;
        auto store = PreferenceStore::OpenReadOnly(f, error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_EQ(store->Entries().size(), static_cast<size_t>(c.entries));
        // Keys count from k0, so 50 entries end with k49 holding 49, and the single entry is k0
        // holding 0.
        EXPECT_EQ(store->GetInt("k" + std::to_string(c.entries - 1), -1), c.entries - 1)
            << "the last commit, which only the log holds after a crash";
        EXPECT_FALSE(store->SetInt("k0", 5).saved) << "opened for reading only";
        // Closed before the second look, so that anything closing does to the folder is compared
        // as well.
        store.reset();
        auto after = FolderContents(d.path());
        // SQLite keeps its read marks in the index; what it holds is no saved value.
        if (before.count(f.filename().string() + "-shm")) {
            // Only the index's bytes are excused, and only if it was there before. Where it had
            // been removed, one left behind still fails the comparison.
            after[f.filename().string() + "-shm"] = before.at(f.filename().string() + "-shm");
        }
        EXPECT_EQ(after, before);
    }
}

}  // namespace
