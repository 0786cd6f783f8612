#pragma once
// The game's save facade over the current preference store (engine::PlayerPrefs). Values are
// written the moment they change; structured values are stored as JSON text. It also keeps a
// diagnostic record of every key seen this run (never persisted, never read by game logic).
#include <exception>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "src/common/JDebug.h"
#include "src/save/DateTime.h"

/// Types saved as JSON text. Numbers, bools and text have their own overloads; pointers and
/// arrays are left out so a literal never picks the JSON form by accident.
template <class T>
concept JSaveStructured = !std::is_arithmetic_v<T> && !std::is_pointer_v<T> && !std::is_array_v<T>;

class JSaveCore {
  public:
    /// Per key: (type tag, text of the first value seen).
    using SavedData = std::map<std::string, std::pair<std::string, std::string>, std::less<>>;

    /// Record every key passed to a save or a load.
    static inline bool isCollectAllKeys_ = true;
    /// Record, per key, the type and text of the first value seen.
    static inline bool isCollectData_ = true;

    /// Each save says whether the value reached the file (see engine::PreferenceStore).
    static engine::SaveResult Save(std::string_view key, int data);
    static engine::SaveResult Save(std::string_view key, float data);
    /// An int entry 1/0.
    static engine::SaveResult Save(std::string_view key, bool data);
    static engine::SaveResult Save(std::string_view key, std::string_view data);
    /// A null `data` saves the empty string.
    static engine::SaveResult Save(std::string_view key, const char* data) {
        return Save(key, std::string_view(data ? data : ""));
    }
    static engine::SaveResult Save(std::string_view key, const std::string& data) {
        return Save(key, std::string_view(data));
    }
    /// The JSON text of `data` as a string entry (a std::string becomes a quoted literal).
    template <JSaveStructured T>
    static engine::SaveResult Save(std::string_view key, const T& data);
    /// Every write of `batch` in one transaction (raises compared with the stored values),
    /// each key and value recorded as Save records them.
    static engine::SaveResult Commit(const engine::PrefBatch& batch);

    /// The stored value, or `defaultValue` when missing (the default is what gets recorded).
    static int Load(std::string_view key, int defaultValue);
    static float Load(std::string_view key, float defaultValue);
    /// True exactly when the stored int equals 1.
    static bool Load(std::string_view key, bool defaultValue);
    static std::string Load(std::string_view key, std::string_view defaultValue);
    /// A null `defaultValue` reads as the empty string.
    static std::string Load(std::string_view key, const char* defaultValue) {
        return Load(key, std::string_view(defaultValue ? defaultValue : ""));
    }
    static std::string Load(std::string_view key, const std::string& defaultValue) {
        return Load(key, std::string_view(defaultValue));
    }
    /// The stored JSON text read as T; `defaultValue` when missing or empty, and also (with a
    /// warning) when the text is not valid JSON for T.
    template <JSaveStructured T>
    static T Load(std::string_view key, const T& defaultValue);

    static void Delete(std::string_view key);
    static bool HasKey(std::string_view key);
    /// Deletes every entry of the store and empties the key list (the data record stays).
    static void DeleteAll();

    /// Keys in first-seen order; null before the first record.
    static const std::vector<std::string>* GetAllKeys();
    /// Null before the first record.
    static const SavedData* GetAllData();
    /// Forgets the whole record (tests, debug tools).
    static void ResetRecord();

    /// Debug panel: saves `value` parsed as the key's recorded type. Returns false (with a log
    /// line) for a key never recorded or a value that does not parse.
    static bool ModifyData(std::string_view key, std::string_view value);

    /// Type tags of the record.
    static constexpr std::string_view kTypeInt = "int";
    static constexpr std::string_view kTypeFloat = "float";
    static constexpr std::string_view kTypeBool = "bool";
    static constexpr std::string_view kTypeString = "string";

  private:
    static bool ModifySave(std::string_view key, std::string_view value, std::string_view type);
    static void RecordKey(std::string_view key);
    static void RecordData(std::string_view key, std::string_view type, std::string text);
    static std::string DemangledName(const std::type_info& type);
    static void WarnUnreadable(std::string_view key, std::string_view why);
    /// A fractional number in `j` beyond what every number field holds (converting it to an
    /// int field would be undefined), or null. Values this game saves stay within the ints.
    static const nlohmann::json* BeyondWholeRange(const nlohmann::json& j);
    static void ErrorUnwritable(std::string_view key, std::string_view why);

    template <class T>
    static std::string TypeTag() {
        if constexpr (std::is_same_v<T, std::string>)
            return std::string(kTypeString);
        else if constexpr (std::is_same_v<T, DateTime>)
            return "DateTime";
        else
            return DemangledName(typeid(T));
    }

    static std::string Dump(const nlohmann::json& j) {
        // Invalid UTF-8 in a saved text becomes U+FFFD instead of failing the save.
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

template <JSaveStructured T>
engine::SaveResult JSaveCore::Save(std::string_view key, const T& data) {
    std::string text;
    try {
        nlohmann::json j = data;
        text = Dump(j);
    } catch (const std::exception& e) {
        ErrorUnwritable(key, e.what());
        return {false, e.what()};
    }
    RecordData(key, TypeTag<T>(), text);
    engine::SaveResult result = engine::PlayerPrefs::SetString(key, text);
    RecordKey(key);
    return result;
}

template <JSaveStructured T>
T JSaveCore::Load(std::string_view key, const T& defaultValue) {
    RecordKey(key);
    std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        WarnUnreadable(key, "not valid JSON");
        return defaultValue;
    }
    if (const nlohmann::json* big = BeyondWholeRange(j)) {
        WarnUnreadable(key, "the number " + big->dump() + " is too large for its field");
        return defaultValue;
    }
    try {
        T value = j.template get<T>();
        RecordData(key, TypeTag<T>(), Dump(nlohmann::json(value)));
        return value;
    } catch (const std::exception& e) {
        WarnUnreadable(key, e.what());
        return defaultValue;
    }
}
