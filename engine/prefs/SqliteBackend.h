#pragma once
// The SQL side of the preference store: one table in one SQLite database, prepared statements
// kept for the life of the connection. Reports failures by return value; the store above
// decides what to log and what to keep in memory.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteBackend {
  public:
    enum class OpenMode {
        ReadWrite,  ///< create when missing, WAL journal, every write committed
        ReadOnly,   ///< read an existing file (and its write-ahead log) without writing
        Immutable,  ///< read the database file alone, for folders where nothing can be created
        Memory,     ///< a private database that lives as long as the backend
    };
    enum class OpenStatus {
        Ok,
        Damaged,      ///< the file is not a database, is corrupt, or holds another schema
        Unavailable,  ///< the file or its folder cannot be opened or written
        Newer,        ///< a store of this game in a layout newer than this build knows
    };

    /// Milliseconds an open waits for another connection's lock by default.
    static constexpr int kOpenLockWaitMs = 2000;

    SqliteBackend() = default;
    ~SqliteBackend();
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    /// Opens and validates `path` (ignored for Memory), waiting up to `lockWaitMs` for a lock
    /// another connection holds; on failure `error` says why and the backend stays closed.
    OpenStatus Open(const std::string& path, OpenMode mode, std::string& error,
                    int lockWaitMs = kOpenLockWaitMs);
    /// Milliseconds later statements wait for a lock another connection holds.
    void SetLockWait(int lockWaitMs);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    /// Reads one entry. Returns false on a read error; `out` is empty when the key is missing
    /// or its stored row is not a valid entry.
    bool Get(std::string_view key, std::optional<PrefValue>& out);
    /// Writes entries in one transaction (one entry: one autocommit statement).
    bool Put(std::span<const std::pair<std::string_view, const PrefValue*>> entries);
    bool Delete(std::string_view key);
    bool DeleteAll();
    /// Every valid entry, ordered by key.
    bool List(std::vector<PrefEntry>& out);
    bool Begin();
    bool Commit();
    void Rollback();
    enum class CheckpointMode {
        Passive,   ///< copies what it can at once
        Full,      ///< waits for other connections' writes and reads to finish (lock wait)
        Truncate,  ///< as Full, then empties the log so that it starts over
    };
    /// Copies the write-ahead log into the database file and syncs both to disk. Full and
    /// Truncate also wait (up to the lock wait) for another connection's checkpoint to end.
    bool Checkpoint(CheckpointMode mode);
    /// Calls `listener` after every commit with the pages then in the write-ahead log, and
    /// stops SQLite checkpointing by itself on the committing thread; an empty listener
    /// gives that back. Lasts until the connection closes.
    void SetWalListener(std::function<void(int pages)> listener);

    /// The last SQLite error message of this connection.
    std::string LastError() const;

  private:
    enum Stmt { kGet, kPut, kDelete, kDeleteAll, kList, kBegin, kCommit, kRollback, kCount };

    OpenStatus Validate(OpenMode mode, int lockWaitMs, std::string& error);
    /// Puts the file in WAL mode, trying again for up to `lockWaitMs` while another
    /// connection holds it; false with the SQLite code in `rc`.
    bool SwitchToWal(int lockWaitMs, std::string& journal, int& rc);
    /// Makes the table in an empty file in one transaction; false with the SQLite code in `rc`.
    bool CreateSchema(int& rc);
    sqlite3_stmt* Prepared(Stmt which);
    bool PutOne(std::string_view key, const PrefValue& value);
    bool Step(Stmt which);

    sqlite3* db_ = nullptr;
    int lockWaitMs_ = kOpenLockWaitMs;
    sqlite3_stmt* stmts_[kCount] = {};
    std::function<void(int)> walListener_;
};

}  // namespace engine
