#pragma once
// The engine's key-value preference store: int, float and string entries under case-sensitive
// keys, kept in one SQLite file in the data folder. Every write is committed at once (a killed
// process loses nothing it wrote); Flush also forces it to disk. Nothing here throws or
// crashes: a damaged file is moved aside and replaced, a store of a newer version is left
// untouched, and a write that cannot reach the file is kept in memory, reported as not saved
// and tried again at the next write, at Maintain and at Flush.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Checkpointer.h"
#include "engine/prefs/PrefBatch.h"
#include "engine/prefs/PrefEntry.h"
#include "engine/prefs/SqliteBackend.h"

namespace engine {

/// What became of a write.
struct SaveResult {
    /// Committed to the file (always, for a store that lives in memory by design).
    bool saved = true;
    /// Why it was not, when not.
    std::string reason;
};

class PreferenceStore {
  public:
    /// File name the app uses inside its data folder.
    static constexpr const char* kDefaultFileName = "preferences.sqlite";
    /// Suffixes of the two int entries that hold a long entry.
    static constexpr std::string_view kLowBitsSuffix = "_lowBits";
    static constexpr std::string_view kHighBitsSuffix = "_highBits";
    /// Milliseconds a write waits for a lock held by another copy of the game before it is
    /// kept in memory and tried again later: well inside a frame.
    static constexpr int kWriteLockWaitMs = 4;
    /// Milliseconds the last flush of a run may wait for such a lock.
    static constexpr int kExitLockWaitMs = 2000;

    /// Opens or creates the store file at `file` (missing folders are created). A damaged
    /// file is renamed to "<name>.damaged-<UTC time>" (one we may not read to
    /// "<name>.unreadable-<UTC time>") and a fresh store made. A file or folder that cannot be
    /// written, or a store of a newer version (left as it is), gives a store kept in memory,
    /// starting with what could be read; its writes are reported as not saved. Each case
    /// writes a log line. Never returns null.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// The entries of the store at `file` for reading only; nothing in its folder changes.
    /// Null with `error` set when it is missing, damaged, another program's, newer or
    /// unreadable. Its writes stay in memory and are reported as not saved.
    static std::unique_ptr<PreferenceStore> OpenReadOnly(const std::filesystem::path& file,
                                                         std::string& error);
    /// A store that lives only in memory, for tests and as a stand-in.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Writes replace the key's entry whatever its kind.
    SaveResult SetInt(std::string_view key, std::int32_t value);
    SaveResult SetFloat(std::string_view key, float value);
    SaveResult SetString(std::string_view key, std::string_view value);
    /// An int entry 1 or 0.
    SaveResult SetBool(std::string_view key, bool value);
    /// Two int entries, key + "_lowBits" and key + "_highBits", written in one transaction.
    SaveResult SetLong(std::string_view key, std::int64_t value);
    /// Every write of `batch` in one transaction, raises compared with the stored values.
    SaveResult Commit(const PrefBatch& batch);

    /// Reads give `defaultValue` when the key is missing or holds another kind.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True exactly when the stored int equals 1; `defaultValue` when missing.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    /// Each half read with the matching half of `defaultValue`.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;

    bool HasKey(std::string_view key) const;
    SaveResult DeleteKey(std::string_view key);
    SaveResult DeleteAll();
    /// Makes every entry durable on disk now, first writing what earlier writes left in
    /// memory; waits up to `lockWaitMs` milliseconds for another copy's lock. False when
    /// something written this run is still not in the file.
    bool Flush(int lockWaitMs = kWriteLockWaitMs);

    /// For moments that cost no frame (a scene load, the app going to the background): tries
    /// again to write what is kept in memory (reopening a file that could not be opened), and
    /// asks for the write-ahead log to be copied into the database file off this thread.
    void Maintain();

    /// Entries written this run and not in the file yet, a pending delete-all counting as one
    /// (0 for a store that lives in memory by design).
    std::size_t UnsavedCount() const;
    /// Writes reach the file now: it is open for writing and nothing is held back (always, for
    /// a store that lives in memory by design).
    bool IsSaving() const;
    /// Why the last of them could not be written; empty when nothing is unsaved.
    std::string UnsavedReason() const;

    /// Every entry, ordered by key (diagnostics).
    std::vector<PrefEntry> Entries() const;
    /// False for memory stores and for a file that could not be written at open.
    bool IsPersistent() const { return mode_ == Mode::File; }
    /// The file given to Open (empty for a memory store).
    const std::filesystem::path& Path() const { return path_; }

  private:
    enum class Mode {
        Memory,    ///< lives in memory by design: nothing to save
        File,      ///< the file is open for writing
        Fallback,  ///< the file could not be opened for writing; it is tried again later
        Refused,   ///< the file is not ours to write (newer, or opened read-only)
    };
    using View = std::vector<std::pair<std::string, std::optional<PrefValue>>>;

    PreferenceStore() = default;

    /// Opens the file for writing into a new backend (moving a damaged one aside), waiting
    /// up to `lockWaitMs` for another copy's lock; null with `status` and `reason` when not.
    std::unique_ptr<SqliteBackend> OpenFile(int lockWaitMs, SqliteBackend::OpenStatus& status,
                                            std::string& reason);
    bool MoveAside(const char* problem, const std::string& reason);
    /// Serves this run from memory, starting with what the file still offers.
    void FallBackToMemory(Mode mode, const std::string& reason);
    /// Moves checkpoints off the writing thread (falls back to SQLite's own when no thread).
    void StartCheckpoints();

    /// The caller holds mutex_ for everything below.
    SaveResult Write(std::vector<PrefOp> ops);
    /// Commits the pending writes and then `ops` in one transaction; false changes nothing.
    bool CommitWithPending(const std::vector<PrefOp>& ops);
    bool Apply(const PrefOp& op);
    /// Keeps `ops` after the pending writes, dropping the writes they replace.
    void Hold(std::vector<PrefOp> ops, const std::string& reason);
    /// Writes the pending writes now, reopening the file first when it could not be opened
    /// (waiting up to `lockWaitMs` for a lock); true when nothing is left pending.
    bool RetryPending(int lockWaitMs);
    std::optional<PrefValue> Read(std::string_view key) const;
    /// The entries the pending writes leave for the keys they touch, and whether they cleared
    /// everything else.
    View PendingView(bool& clearsAll) const;

    std::filesystem::path path_;
    Mode mode_ = Mode::Memory;
    mutable std::mutex mutex_;
    // Never null: the file's connection, or a memory database.
    std::unique_ptr<SqliteBackend> backend_ = std::make_unique<SqliteBackend>();
    // Writes not in the file yet, in order; reads see them on top of the backend.
    std::vector<PrefOp> pending_;
    std::string pendingReason_;
    // Why the file is not open for writing (Fallback, Refused).
    std::string fileProblem_;
    // Pages in the write-ahead log after the last commit (written in commits, under mutex_).
    int walPages_ = 0;
    // Log pages at which the next background checkpoint is asked for.
    int nextCheckpointPages_ = 0;
    // Declared after backend_: stops, and closes its connection, before the store's own.
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace engine
