#pragma once
// The engine's key-value preference store: int, float and string entries under case-sensitive
// keys, kept in one SQLite file in the data folder. Every write is committed at once (a killed
// process loses nothing it wrote); Flush also forces it to disk. Nothing here throws or
// crashes: a damaged file is moved aside and replaced, a write that cannot reach the disk is
// logged and kept in memory for the run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Checkpointer.h"
#include "engine/prefs/PrefEntry.h"
#include "engine/prefs/SqliteBackend.h"

namespace engine {

class PreferenceStore {
  public:
    /// File name the app uses inside its data folder.
    static constexpr const char* kDefaultFileName = "preferences.sqlite";
    /// Suffixes of the two int entries that hold a long entry.
    static constexpr std::string_view kLowBitsSuffix = "_lowBits";
    static constexpr std::string_view kHighBitsSuffix = "_highBits";

    /// Opens or creates the store file at `file` (missing folders are created). A damaged
    /// file is renamed to "<name>.damaged-<UTC time>" (one we may not read to
    /// "<name>.unreadable-<UTC time>") and a fresh store made; a file or folder that cannot be
    /// written gives a store kept in memory for this run, starting with what could be read.
    /// Each case writes a log line. Never returns null.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// A store that lives only in memory, for tests and as a stand-in.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Writes replace the key's entry whatever its kind.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// An int entry 1 or 0.
    void SetBool(std::string_view key, bool value);
    /// Two int entries, key + "_lowBits" and key + "_highBits", written in one transaction.
    void SetLong(std::string_view key, std::int64_t value);

    /// Reads give `defaultValue` when the key is missing or holds another kind.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    /// True exactly when the stored int equals 1; `defaultValue` when missing.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    /// Each half read with the matching half of `defaultValue`.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Makes every entry durable on disk now, first retrying writes that failed earlier.
    /// Returns false when something stays in memory only (always, for a file store that fell
    /// back to memory at open); a memory store from OpenInMemory has nothing to flush.
    bool Flush();

    /// For moments that cost no frame (a scene load, the app going to the background): asks
    /// for the write-ahead log to be copied into the database file off this thread.
    void Maintain();

    /// Every entry, ordered by key (diagnostics).
    std::vector<PrefEntry> Entries() const;
    /// False for memory stores and for a file that could not be written at open.
    bool IsPersistent() const { return persistent_; }
    /// The file given to Open (empty for a memory store).
    const std::filesystem::path& Path() const { return path_; }

  private:
    PreferenceStore() = default;

    void OpenFile();
    /// Moves checkpoints off the writing thread (falls back to SQLite's own when no thread).
    void StartCheckpoints();
    bool MoveAside(const char* problem, const std::string& reason);
    void FallBackToMemory(const std::string& reason);
    /// Writes the entries in one go (the caller holds the lock); kept in memory on failure.
    void Put(std::span<const std::pair<std::string_view, const PrefValue*>> entries);
    void Write(std::string_view key, PrefValue value);
    std::optional<PrefValue> Read(std::string_view key) const;
    void KeepInMemory(std::string_view key, std::optional<PrefValue> value, const char* what);
    bool ReplayOverlay();

    std::filesystem::path path_;
    bool persistent_ = false;
    mutable std::mutex mutex_;
    mutable SqliteBackend backend_;
    // Values whose write failed, kept for this run; an empty optional marks a failed delete.
    std::map<std::string, std::optional<PrefValue>, std::less<>> overlay_;
    // A delete-all that failed: the file's entries no longer count, only the overlay does.
    bool overlayClearsAll_ = false;
    // Pages in the write-ahead log after the last commit (written in commits, under mutex_).
    int walPages_ = 0;
    // Declared after backend_: stops, and closes its connection, before the store's own.
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace engine
