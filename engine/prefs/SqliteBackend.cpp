#include "engine/prefs/SqliteBackend.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

namespace engine {
namespace {

// "ZRVP": tells our store apart from any other SQLite file that lands under the same name.
constexpr int kApplicationId = 0x5A525650;
constexpr int kSchemaVersion = 1;
// Bytes the write-ahead log is cut back to when it starts over (about a thousand pages).
constexpr long kLogSizeLimit = 4 * 1024 * 1024;
// SQLite's own default for checkpointing on the committing thread.
constexpr int kAutoCheckpointPages = 1000;

const char* const kSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, kind, value FROM prefs ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

bool IsDamageCode(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Reads column `col` of the current row as an entry of the stored kind; empty when the row
// does not hold a valid entry (left by hand or by damage the checks did not see).
std::optional<PrefValue> ReadValue(sqlite3_stmt* st, int kindCol, int col) {
    int kind = sqlite3_column_int(st, kindCol);
    int type = sqlite3_column_type(st, col);
    switch (kind) {
        case static_cast<int>(PrefKind::Int): {
            if (type != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 v = sqlite3_column_int64(st, col);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return PrefValue(static_cast<std::int32_t>(v));
        }
        case static_cast<int>(PrefKind::Float):
            // SQLite keeps a NaN as NULL.
            if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return PrefValue(static_cast<float>(sqlite3_column_double(st, col)));
        case static_cast<int>(PrefKind::String): {
            if (type != SQLITE_TEXT && type != SQLITE_BLOB) return std::nullopt;
            const void* p = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(st, col))
                                : sqlite3_column_blob(st, col);
            int n = sqlite3_column_bytes(st, col);
            return PrefValue(
                std::string(static_cast<const char*>(p) ? static_cast<const char*>(p) : "",
                            static_cast<size_t>(n)));
        }
        default:
            return std::nullopt;
    }
}

// Runs a statement that returns one integer (a pragma or a count); false on error.
bool QueryInt(sqlite3* db, const char* sql, sqlite3_int64& out, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW;
    if (ok) {
        out = sqlite3_column_int64(st, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return ok;
}

// Runs a statement that returns one text (a pragma's answer); false on error.
bool QueryText(sqlite3* db, const char* sql, std::string& out, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW;
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return ok;
}

// "file:<path>?immutable=1" with the characters that mean something in a URI escaped.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteBackend::~SqliteBackend() {
    Close();
}

void SqliteBackend::Close() {
    walListener_ = nullptr;
    for (auto*& st : stmts_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteBackend::SetLockWait(int lockWaitMs) {
    lockWaitMs_ = lockWaitMs;
    if (db_) sqlite3_busy_timeout(db_, lockWaitMs);
}

std::string SqliteBackend::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no database open";
}

SqliteBackend::OpenStatus SqliteBackend::Open(const std::string& path, OpenMode mode,
                                              std::string& error, int lockWaitMs) {
    Close();
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string name = path;
    switch (mode) {
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = ImmutableUri(path);
            break;
        case OpenMode::Memory:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY;
            name = ":memory:";
            break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        return IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A second copy of the game holding the file briefly must not fail the open.
    SetLockWait(lockWaitMs);
    OpenStatus status = Validate(mode, lockWaitMs, error);
    if (status != OpenStatus::Ok) Close();
    return status;
}

SqliteBackend::OpenStatus SqliteBackend::Validate(OpenMode mode, int lockWaitMs,
                                                  std::string& error) {
    auto fail = [&](int rc, const char* what) {
        error = std::string(what) + ": " + sqlite3_errmsg(db_);
        return IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    };
    int rc = SQLITE_OK;
    sqlite3_int64 schemaObjects = 0;
    // The first read of the file: a file that is not a database fails here.
    if (!QueryInt(db_, "SELECT count(*) FROM sqlite_schema", schemaObjects, rc))
        return fail(rc, "reading the schema");

    if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return OpenStatus::Unavailable;
    }

    if (mode != OpenMode::Memory) {
        std::string check;
        if (!QueryText(db_, "PRAGMA quick_check", check, rc)) return fail(rc, "checking integrity");
        if (check != "ok") {
            error = "integrity check failed: " + check;
            return OpenStatus::Damaged;
        }
    }

    sqlite3_int64 appId = 0, version = 0;
    if (!QueryInt(db_, "PRAGMA application_id", appId, rc) ||
        !QueryInt(db_, "PRAGMA user_version", version, rc))
        return fail(rc, "reading the header");

    const bool readOnly = mode == OpenMode::ReadOnly || mode == OpenMode::Immutable;
    if (schemaObjects == 0 && appId == 0) {
        if (readOnly) {
            error = "the file holds no entries";
            return OpenStatus::Unavailable;
        }
        if (!CreateSchema(rc) || !QueryInt(db_, "PRAGMA application_id", appId, rc) ||
            !QueryInt(db_, "PRAGMA user_version", version, rc))
            return fail(rc, "creating the table");
    }
    if (appId == kApplicationId && version > kSchemaVersion) {
        error = "written by a newer version of the game (store version " + std::to_string(version) +
                ", this build knows " + std::to_string(kSchemaVersion) + ")";
        return OpenStatus::Newer;
    }
    if (appId != kApplicationId || version != kSchemaVersion) {
        error = "not a preference store of this game (application id " + std::to_string(appId) +
                ", version " + std::to_string(version) + ")";
        return OpenStatus::Damaged;
    }

    // Only once the file is known to be ours: switching the journal rewrites its header.
    if (mode == OpenMode::ReadWrite) {
        std::string journal;
        if (!SwitchToWal(lockWaitMs, journal, rc)) return fail(rc, "switching to WAL");
        if (sqlite3_stricmp(journal.c_str(), "wal") != 0) {
            error = "WAL journal refused";
            return OpenStatus::Unavailable;
        }
        // In WAL mode NORMAL keeps every commit across a process crash; Flush syncs to disk.
        if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK)
            return fail(rc, "setting synchronous");
        // A log grown by a long run of writes shrinks back when it starts over.
        const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimit);
        if ((rc = sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, "limiting the log size");
    }

    // Preparing checks the table's shape: columns, and the key as its primary key.
    const Stmt needed[] = {kGet, kList, kPut, kDelete, kDeleteAll};
    for (Stmt s : needed) {
        if (readOnly && s != kGet && s != kList) continue;
        if (!Prepared(s)) {
            error = std::string("wrong table layout: ") + sqlite3_errmsg(db_);
            return OpenStatus::Damaged;
        }
    }
    return OpenStatus::Ok;
}

bool SqliteBackend::CreateSchema(int& rc) {
    // Two copies of the game may meet an empty file at once: whoever takes the write lock
    // first creates the table, the other finds it made and leaves it.
    if ((rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return false;
    sqlite3_int64 objects = 0, appId = 0;
    bool ok = QueryInt(db_, "SELECT count(*) FROM sqlite_schema", objects, rc) &&
              QueryInt(db_, "PRAGMA application_id", appId, rc);
    if (ok && objects == 0 && appId == 0) {
        std::string create =
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";";
        ok = (rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) == SQLITE_OK;
    }
    if (ok) ok = (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK;
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
}

bool SqliteBackend::SwitchToWal(int lockWaitMs, std::string& journal, int& rc) {
    // The switch reads the header and then takes the write lock to rewrite it. When another
    // copy of the game, opening the same new file, holds that lock, SQLite fails at once
    // instead of waiting (waiting while holding the read could deadlock both): try again
    // until the other is done, which usually leaves the file in WAL mode already.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
    while (!QueryText(db_, "PRAGMA journal_mode=WAL", journal, rc)) {
        if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

sqlite3_stmt* SqliteBackend::Prepared(Stmt which) {
    if (!stmts_[which] && db_) {
        if (sqlite3_prepare_v3(db_, kSql[which], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[which],
                               nullptr) != SQLITE_OK) {
            stmts_[which] = nullptr;
        }
    }
    return stmts_[which];
}

bool SqliteBackend::Step(Stmt which) {
    sqlite3_stmt* st = Prepared(which);
    if (!st) return false;
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SqliteBackend::Get(std::string_view key, std::optional<PrefValue>& out) {
    out.reset();
    sqlite3_stmt* st = Prepared(kGet);
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) out = ReadValue(st, 0, 1);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SqliteBackend::PutOne(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* st = Prepared(kPut);
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(st, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool SqliteBackend::Put(std::span<const std::pair<std::string_view, const PrefValue*>> entries) {
    if (!db_) return false;
    bool ownTransaction = entries.size() > 1 && sqlite3_get_autocommit(db_);
    if (ownTransaction && !Begin()) return false;
    for (const auto& [key, value] : entries) {
        if (!PutOne(key, *value)) {
            if (ownTransaction) Rollback();
            return false;
        }
    }
    if (ownTransaction && !Commit()) {
        Rollback();
        return false;
    }
    return true;
}

bool SqliteBackend::Delete(std::string_view key) {
    sqlite3_stmt* st = Prepared(kDelete);
    if (!st) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Step(kDelete);
}

bool SqliteBackend::DeleteAll() {
    return Step(kDeleteAll);
}

bool SqliteBackend::List(std::vector<PrefEntry>& out) {
    out.clear();
    sqlite3_stmt* st = Prepared(kList);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        if (auto v = ReadValue(st, 1, 2)) out.push_back({std::move(key), std::move(*v)});
    }
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

bool SqliteBackend::Begin() {
    return Step(kBegin);
}
bool SqliteBackend::Commit() {
    return Step(kCommit);
}
void SqliteBackend::Rollback() {
    if (db_ && !sqlite3_get_autocommit(db_)) Step(kRollback);
}

bool SqliteBackend::Checkpoint(CheckpointMode mode) {
    if (!db_) return false;
    int how = mode == CheckpointMode::Passive ? SQLITE_CHECKPOINT_PASSIVE
              : mode == CheckpointMode::Full  ? SQLITE_CHECKPOINT_FULL
                                              : SQLITE_CHECKPOINT_TRUNCATE;
    if (mode == CheckpointMode::Passive)
        return sqlite3_wal_checkpoint_v2(db_, "main", how, nullptr, nullptr) == SQLITE_OK;
    // Another connection's checkpoint makes this one fail at once, without the lock wait:
    // try again until it is done, all tries together within the lock wait.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(lockWaitMs_);
    const int lockWaitMs = lockWaitMs_;
    int rc;
    while ((rc = sqlite3_wal_checkpoint_v2(db_, "main", how, nullptr, nullptr)) != SQLITE_OK) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if ((rc & 0xFF) != SQLITE_BUSY || left.count() <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sqlite3_busy_timeout(db_, static_cast<int>(left.count()));
    }
    sqlite3_busy_timeout(db_, lockWaitMs);
    return rc == SQLITE_OK;
}

void SqliteBackend::SetWalListener(std::function<void(int pages)> listener) {
    if (!db_) return;
    walListener_ = std::move(listener);
    if (!walListener_) {
        sqlite3_wal_autocheckpoint(db_, kAutoCheckpointPages);
        return;
    }
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqliteBackend*>(self)->walListener_(pages);
            return SQLITE_OK;
        },
        this);
}

}  // namespace engine
