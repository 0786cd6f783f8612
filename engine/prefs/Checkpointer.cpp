#include "engine/prefs/Checkpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

Checkpointer::Checkpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

void Checkpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        requested_ = false;
        lock.unlock();
        CheckpointOnce();
        lock.lock();
    }
}

bool Checkpointer::OpenConnection() {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    bool ok = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) == SQLITE_OK;
    // Off the frame, so waiting for another copy of the game is harmless.
    if (ok) sqlite3_busy_timeout(db_, 2000);
    // The connection learns that the file is in WAL mode from its first read; a checkpoint
    // before that does nothing.
    if (ok)
        ok = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) ==
             SQLITE_OK;
    if (ok) return true;
    Log::Write("[prefs] the checkpoint connection could not open " + path_ + ": " +
               (db_ ? sqlite3_errmsg(db_) : "out of memory"));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
}

void Checkpointer::CheckpointOnce() {
    if (!db_ && !OpenConnection()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another connection is checkpointing already; the next request tries again.
    if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_BUSY)
        Log::Write("[prefs] background checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
}

}  // namespace engine
