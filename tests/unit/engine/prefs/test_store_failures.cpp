// The preference store when things go wrong: damaged files, folders that cannot be written,
// writes that fail mid-run, and a process killed in the middle of writing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

using engine::PreferenceStore;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

// Opens no store itself, because many of the tests must first put a broken file, a permission or a
// newer version in place and only then call Open.
class FailureTest : public ::testing::Test {
  protected:
    // Declared ahead of `file`, which is built from it: members are initialised in declaration
    // order.
    TempDir dir;
    LogCapture log;
    fs::path file = dir / PreferenceStore::kDefaultFileName;
};

// The damaged copies moved aside in `folder` (their journal files left out).
std::vector<fs::path> KeptCopies(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        // SQLite names its side files after the database, so a copy moved together with its log
        // would otherwise be counted more than once and upset the tests that expect an exact
        // number of copies.
        bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".damaged-") != std::string::npos && !journal) out.push_back(e.path());
    }
    return out;
}

// A store file with one entry, closed cleanly.
void MakeStore(const fs::path& file, int level) {
    // The store is destroyed on return, which closes the connection before a caller reads,
    // overwrites or locks away the file.
    auto s = PreferenceStore::Open(file);
    s->SetInt("Level_Progress", level);
}

TEST_F(FailureTest, DamagedFileIsMovedAsideKeptAndReplacedByAFreshStore) {
    // `damage` takes the path as an argument because each case runs in a folder of its own. It
    // either writes the bad file outright or makes a good store and then spoils it.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { WriteFile(f, "this is no database at all"); }},
        {"garbage page", [](const fs::path& f) { WriteFile(f, std::string(8192, '\x7f')); }},
        {"truncated",
         [](const fs::path& f) {
             MakeStore(f, 3);
             std::string bytes = ReadFile(f);
             // A SQLite file header is 100 bytes long, so the cut leaves the header whole with
             // none of the page content that should follow it.
             WriteFile(f, bytes.substr(0, 100));
         }},
        {"header kept, pages overwritten",
         [](const fs::path& f) {
             MakeStore(f, 3);
             std::string bytes = ReadFile(f);
             // Starting at 100 keeps the header recognisable as SQLite while everything after it,
             // from the first page's own content on, is garbage. Looking at the header alone would
             // not reveal this damage.
             for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = '\xA5';
             WriteFile(f, bytes);
         }},
        {"another program's database",
         [](const fs::path& f) { RawQuery(f, "CREATE TABLE t(x); INSERT INTO t VALUES(1)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, not the fixture's, so that exactly one kept copy can be
        // expected below.
        TempDir d;
        fs::path f = d / PreferenceStore::kDefaultFileName;
        c.damage(f);
        // Must be read before Open, which moves this file away and puts a new one under the same
        // name.
        const std::string damagedBytes = ReadFile(f);
        // The log capture is shared by all the cases; counting its lines first makes sure that the
        // line examined below was added by this case.
        auto before = log.lines().size();
        auto store = PreferenceStore::Open(f);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("fresh", 1);

        auto kept = KeptCopies(d.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(ReadFile(kept[0]) == damagedBytes) << "the damaged copy is kept as it was";
        auto lines = log.lines();
        ASSERT_GT(lines.size(), before);
        EXPECT_NE(lines.back().find("damaged"), std::string::npos) << lines.back();
        // The message has to name the full path of the copy, so that a player can find the old
        // data.
        EXPECT_NE(lines.back().find(kept[0].string()), std::string::npos) << lines.back();

        // The first connection is closed before the second opens, so the value read back comes
        // from the file and not from the live store.
        store.reset();
        store = PreferenceStore::Open(f);
        EXPECT_EQ(store->GetInt("fresh", 0), 1) << "the fresh store is a working file";
    }
}

TEST_F(FailureTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    WriteFile(file, "junk one");
    // The returned store is a temporary that dies at the end of this statement, so the fresh file
    // is already closed when the next line overwrites it with junk.
    PreferenceStore::Open(file);
    WriteFile(file, "junk two");
    PreferenceStore::Open(file);
    auto kept = KeptCopies(dir.path());
    ASSERT_EQ(kept.size(), 2u);
    // Directory order is unspecified, so the copies are compared with each other instead of with
    // "junk one" and "junk two" in turn. Equal contents would mean that one of the damaged files
    // was lost.
    EXPECT_NE(ReadFile(kept[0]), ReadFile(kept[1]));
}

TEST_F(FailureTest, ReadOnlyFolderKeepsPlayingFromMemoryWithTheSavedValues) {
    MakeStore(file, 7);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Read and execute let the child enter the folder and open the file, but without write
    // permission no journal can be created beside it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // Permission bits do not hold root back, hence the child that gives root up. The lambda
    // returns a text naming the first expectation that failed, or an empty one when all of them
    // held.
    std::string failure = RunInChild(
        [&]() -> std::string {
            LogCapture childLog;
            auto store = PreferenceStore::Open(file);
            if (store->IsPersistent()) return "claims to be persistent";
            if (store->GetInt("Level_Progress", 0) != 7) return "saved value not read";
            if (!childLog.Contains("in memory")) return "no log line about memory";
            store->SetInt("Level_Progress", 8);
            store->SetString("new", "x");
            if (store->GetInt("Level_Progress", 0) != 8 || store->GetString("new") != "x")
                return "writes not kept for the run";
            if (store->Flush()) return "flush reported success";
            return "";
        },
        /*dropRoot=*/true);
    EXPECT_EQ(failure, "");
    // Write permission comes back before the query below, since reading a database in WAL mode may
    // need to create its index file in the folder.
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(file).empty(), false);
    // Still 7, although the child set 8: its writes were for that run alone.
    EXPECT_EQ(RawQuery(file, "SELECT value FROM prefs WHERE key = 'Level_Progress'"),
              std::vector<std::string>{"7"})
        << "the file is left as it was";
}

TEST_F(FailureTest, FileWeMayNotReadIsMovedAsideAndTheRunStillSaves) {
    MakeStore(file, 7);
    const std::string original = ReadFile(file);
    fs::permissions(file, fs::perms::owner_write);
    // Renaming a file takes write permission on its folder and none on the file itself, so the
    // child can move aside what it may not read.
    fs::permissions(dir.path(), fs::perms::all);
    std::string failure = RunInChild(
        [&]() -> std::string {
            LogCapture childLog;
            auto store = PreferenceStore::Open(file);
            // Unlike in the read-only folder, a new file can be made here, so the run must get a
            // store on disk rather than one in memory.
            if (!store->IsPersistent()) return "no fresh store made";
            if (store->HasKey("Level_Progress")) return "entries from nowhere";
            if (!childLog.Contains("is unreadable")) return "no log line";
            store->SetInt("Level_Progress", 1);
            return "";
        },
        /*dropRoot=*/true);
    EXPECT_EQ(failure, "");
    std::vector<fs::path> kept;
    // KeptCopies looks for ".damaged-" only; an unreadable file is set aside under a marker of its
    // own, so it is searched for here.
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos)
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadFile(kept[0]) == original);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("Level_Progress", 0), 1);
}

TEST_F(FailureTest, MissingFolderThatCannotBeMadeGivesAMemoryStore) {
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    std::string failure = RunInChild(
        [&]() -> std::string {
            LogCapture childLog;
            // "sub" does not exist, and its parent has just lost write permission, so Open can
            // neither find the folder nor make it.
            auto store = PreferenceStore::Open(dir / "sub" / "prefs.sqlite");
            if (store->IsPersistent()) return "claims to be persistent";
            store->SetLong("t", -1);
            if (store->GetLong("t", 0) != -1) return "write not kept for the run";
            if (!childLog.Contains("cannot write the store")) return "no log line";
            return "";
        },
        /*dropRoot=*/true);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(failure, "");
}

TEST_F(FailureTest, NewerStoreIsLeftUntouchedAndTheRunRefusesToWriteIt) {
    MakeStore(file, 9);
    RawQuery(file, "PRAGMA user_version = 2");
    // Taken before Open, so that a rename, a new side file or a changed byte would show in the
    // comparison at the end.
    const auto before = FolderContents(dir.path());
    {
        // Lives in an inner block so that closing the store is also over before the folder is
        // compared.
        auto store = PreferenceStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("newer version")) << "a clear message";
        EXPECT_TRUE(log.Contains("left untouched"));
        engine::SaveResult result = store->SetInt("Level_Progress", 10);
        EXPECT_FALSE(result.saved);
        EXPECT_NE(result.reason.find("newer version"), std::string::npos) << result.reason;
        EXPECT_EQ(store->GetInt("Level_Progress", 0), 10) << "the run plays on in memory";
        // Maintain and Flush are the calls that write kept entries in the other tests; against a
        // newer store both must leave the file alone and the entry counted as unsaved.
        store->Maintain();
        EXPECT_FALSE(store->Flush(PreferenceStore::kExitLockWaitMs));
        EXPECT_EQ(store->UnsavedCount(), 1u);
    }
    EXPECT_EQ(FolderContents(dir.path()), before) << "not moved aside, not written";
}

TEST_F(FailureTest, AFolderThatBecomesWritableGetsTheKeptWritesAtTheNextSceneLoad) {
    const fs::path folder = dir / "data";
    fs::create_directory(folder);
    // The child, as the folder's owner, takes its own write permission away and back.
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Changing a folder's permissions is reserved for its owner or root, so when the test runs as
    // root the folder is handed over before the child drops that right.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
    std::string failure = RunInChild(
        [&]() -> std::string {
            LogCapture childLog;
            // The overloads taking an error code do not throw, so a failed permission change comes
            // back as a readable text.
            std::error_code ec;
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, ec);
            if (ec) return "could not take the write permission: " + ec.message();
            auto store = PreferenceStore::Open(folder / PreferenceStore::kDefaultFileName);
            if (store->IsPersistent()) return "claims to be persistent";
            if (store->SetInt("Level_Progress", 4).saved) return "a write claims to be saved";
            // The first call finds the folder still closed and must not drop the write; the
            // second, after the permission is back, must write it and turn the store persistent.
            store->Maintain();
            if (store->UnsavedCount() != 1) return "the write is not kept";
            fs::permissions(folder, fs::perms::owner_all, ec);
            store->Maintain();
            if (!store->IsPersistent() || store->UnsavedCount() != 0)
                return "not written once the folder can be written";
            if (!childLog.Contains("can be written again")) return "no log line";
            return "";
        },
        /*dropRoot=*/true);
    EXPECT_EQ(failure, "");
    // A new store in the parent shares no memory with the child, so the 4 can only come from the
    // file.
    EXPECT_EQ(PreferenceStore::Open(folder / PreferenceStore::kDefaultFileName)
                  ->GetInt("Level_Progress", 0),
              4);
}

// The disk filling up mid-run: the file size limit makes every write to the journal fail.
class FileSizeLimit {
  public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error the store can handle, so this comes before the limit is
        // set.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the old limits and lowers only the soft one: a process without privileges
        // could not raise a lowered hard limit again in Lift.
        rlimit tiny = old_;
        tiny.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit() { Lift(); }
    // The limit goes first and the signal handler second; the other way round, a write in between
    // could kill the process. A second call, as when the destructor follows an explicit Lift, sets
    // the same values again.
    void Lift() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

TEST_F(FailureTest, FailedWritesAreLoggedKeptInMemoryAndWrittenByTheNextFlush) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("keep", 1);
    store->SetInt("gone", 1);
    ASSERT_TRUE(store->Flush());  // empties the journal so the next write must grow it
    {
        FileSizeLimit full;
        store->SetInt("Coin_int", 600);
        // The low half is 0 and the high half 5, so losing or swapping a half would change the
        // value read back.
        store->SetLong("ticks", std::int64_t{5} << 32);
        // "gone" is still in the file, so the store has to remember the deletion itself, hide the
        // entry at once and remove it from the file at the later flush.
        store->DeleteKey("gone");
        EXPECT_TRUE(log.Contains("kept in memory")) << "the failure is logged";
        EXPECT_EQ(store->GetInt("Coin_int", 0), 600);
        EXPECT_EQ(store->GetLong("ticks", 0), std::int64_t{5} << 32);
        EXPECT_FALSE(store->HasKey("gone"));
        EXPECT_FALSE(store->Flush()) << "nothing reached the disk";
        EXPECT_EQ(store->GetInt("Coin_int", 0), 600) << "a failed flush keeps the values";
    }
    // `full` went out of scope with the block, so the limit is lifted and the same kept changes
    // can now be written.
    ASSERT_TRUE(store->Flush());
    store.reset();
    store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("Coin_int", 0), 600);
    EXPECT_EQ(store->GetLong("ticks", 0), std::int64_t{5} << 32);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("keep", 0), 1);
}

TEST_F(FailureTest, FailedDeleteAllHidesEveryEntryForTheRun) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    FileSizeLimit full;
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->HasKey("a"));
    // Written after the failed DeleteAll, so the flush must clear the old entries before it stores
    // this one; in the reverse order "b" would be wiped too.
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetInt("b", 0), 2);
    full.Lift();
    ASSERT_TRUE(store->Flush());
    store.reset();
    store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b", 0), 2);
}

std::string Key(std::int32_t i) {
    return std::string("k").append(std::to_string(i));
}

TEST_F(FailureTest, KilledWriterLosesNoCommittedWriteAndLeavesAnIntactStore) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        engine::Log::SetConsole(false);
        auto store = PreferenceStore::Open(file);
        // Runs until the parent's SIGKILL, so the store is never closed. Each round adds a new key
        // and overwrites "last" and both halves of "pair".
        for (std::int32_t i = 0;; ++i) {
            store->SetInt(Key(i), i);
            store->SetString("last", std::to_string(i));
            store->SetLong("pair", (std::int64_t{i} << 32) | static_cast<std::uint32_t>(i));
            // Reported only once every write above returned, i.e. was committed.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent drops its own write end; otherwise the read loop after the kill would wait
    // forever instead of seeing the end of the pipe.
    close(fds[1]);
    // `acked` is the last round the child reported. The first loop stops at 300 or when the child
    // dies early; the second, after the kill, drains reports still in the pipe, so that they are
    // checked too.
    std::int32_t acked = -1, got = 0;
    while (acked < 300 && read(fds[0], &got, sizeof got) == sizeof got) acked = got;
    kill(pid, SIGKILL);
    while (read(fds[0], &got, sizeof got) == sizeof got) acked = got;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Shows that the child died from the kill in mid-loop and did not leave through its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(acked, 300);

    EXPECT_EQ(RawQuery(file, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    auto store = PreferenceStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // A store taken for damaged would be moved aside and replaced by an empty one, which could
    // still be persistent.
    EXPECT_FALSE(log.Contains("damaged"));
    for (std::int32_t i = 0; i <= acked; ++i)
        ASSERT_EQ(store->GetInt(Key(i), -1), i) << "lost write " << i;
    // The kill may land after the acknowledged round; never before it, never half a pair.
    int last = std::stoi(store->GetString("last", "-1"));
    EXPECT_GE(last, acked);
    // Round i stores i in both halves. If a kill could split SetLong, round 301 might leave 301 in
    // one half beside 300 in the other.
    std::int64_t pair = store->GetLong("pair", -1);
    EXPECT_EQ(pair >> 32, static_cast<std::uint32_t>(pair)) << "both halves in one transaction";
    EXPECT_GE(pair >> 32, acked);
}

}  // namespace
