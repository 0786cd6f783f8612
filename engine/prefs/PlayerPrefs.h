#pragma once
// The process-wide preference store for game code. The app opens a PreferenceStore and hands
// it over with Use(); until then (and in tests that never call it) every call acts on a private
// in-memory store, so nothing crashes for want of a file.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
  public:
    /// Makes `store` the current store; not owned, must outlive its use. nullptr goes back to
    /// the private in-memory store.
    static void Use(PreferenceStore* store);
    /// The store every call below acts on.
    static PreferenceStore& Current();

    /// Each write says whether it reached the file (see PreferenceStore).
    static SaveResult SetInt(std::string_view key, std::int32_t value) {
        return Current().SetInt(key, value);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static SaveResult SetFloat(std::string_view key, float value) {
        return Current().SetFloat(key, value);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Current().GetFloat(key, defaultValue);
    }
    static SaveResult SetString(std::string_view key, std::string_view value) {
        return Current().SetString(key, value);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    /// An int entry 1/0; reads true exactly when the stored int equals 1.
    static SaveResult SetBool(std::string_view key, bool value) {
        return Current().SetBool(key, value);
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return Current().GetBool(key, defaultValue);
    }
    /// Two int entries, key + "_lowBits" and key + "_highBits".
    static SaveResult SetLong(std::string_view key, std::int64_t value) {
        return Current().SetLong(key, value);
    }
    /// Every write of `batch` in one transaction, raises compared with the stored values.
    static SaveResult Commit(const PrefBatch& batch) { return Current().Commit(batch); }
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) {
        return Current().GetLong(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static SaveResult DeleteKey(std::string_view key) { return Current().DeleteKey(key); }
    static SaveResult DeleteAll() { return Current().DeleteAll(); }
    /// Makes every entry durable now, waiting up to `lockWaitMs` for another copy's lock;
    /// false when something written this run stays in memory only.
    static bool Flush(int lockWaitMs = PreferenceStore::kWriteLockWaitMs) {
        return Current().Flush(lockWaitMs);
    }
};

}  // namespace engine
