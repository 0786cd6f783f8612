#include "engine/prefs/Checkpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Passes per request, and the wait between them.
constexpr int kPasses = 20;
constexpr std::chrono::milliseconds kPassGap{10};

}  // namespace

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

std::unique_lock<std::mutex> Checkpointer::Pause() {
    return std::unique_lock(passMutex_);
}

void Checkpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        requested_ = false;
        // The log starts over only once all of it is copied: a pass that met writes going on
        // tries again shortly, until they pause.
        for (int pass = 0; pass < kPasses && !stopping_; ++pass) {
            lock.unlock();
            bool done;
            {
                std::lock_guard pass(passMutex_);
                done = CheckpointOnce();
            }
            lock.lock();
            if (done) break;
            wake_.wait_for(lock, kPassGap, [this] { return stopping_; });
        }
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

bool Checkpointer::CheckpointOnce() {
    if (!db_ && !OpenConnection()) return true;
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                       &copiedFrames);
    // Busy: a writer was committing as we looked, or another connection is checkpointing.
    if ((rc & 0xFF) == SQLITE_BUSY) return false;
    if (rc != SQLITE_OK) {
        Log::Write("[prefs] background checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
        return true;
    }
    return copiedFrames >= logFrames;
}

}  // namespace engine
