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

    static void SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Current().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        Current().SetString(key, value);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    /// An int entry 1/0; reads true exactly when the stored int equals 1.
    static void SetBool(std::string_view key, bool value) { Current().SetBool(key, value); }
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return Current().GetBool(key, defaultValue);
    }
    /// Two int entries, key + "_lowBits" and key + "_highBits".
    static void SetLong(std::string_view key, std::int64_t value) { Current().SetLong(key, value); }
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) {
        return Current().GetLong(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    /// Makes every entry durable now; false when something stays in memory only.
    static bool Flush() { return Current().Flush(); }
};

}  // namespace engine
