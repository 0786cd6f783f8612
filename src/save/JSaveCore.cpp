/*
 * Passes scalar saves and loads to engine::PlayerPrefs and notes the key, a type tag and a value
 * text in one process-wide record. The scalar saves write first and record afterwards, whatever
 * the result, while Commit and the scalar loads record first. Only the first value of a key is
 * kept, and keys and data are switched off by separate flags. The debug edit depends on this
 * record: ModifyData takes the type tag from it, and ModifySave parses the new text by that tag
 * before calling the matching Save.
 */
#include "src/save/JSaveCore.h"

#include <cxxabi.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// Each part is optional so that "nothing recorded yet" stays distinct from "recorded, then
// emptied": after DeleteAll the key list is present but empty.
struct Record {
    std::optional<std::vector<std::string>> keys;
    std::optional<JSaveCore::SavedData> data;
};

Record& TheRecord() {
    static Record record;
    return record;
}

// Gives the shortest digits that read back as the same float, so 0.1f becomes "0.1". to_chars
// writes no terminating null, which is why the string is built from the range up to `end`.
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string BoolText(bool v) {
    return v ? "true" : "false";
}

// Only `a` is lowered, and only its ASCII letters, so `b` must already be lower case: "TRUE"
// matches "true", but not the other way round.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Succeeds only when the number uses up the whole text: for an int, "1.5" stops at the point and
// is refused, as are "12abc", an empty text and a value out of range.
template <class N>
bool ParseWhole(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void JSaveCore::RecordKey(std::string_view key) {
    if (!isCollectAllKeys_) return;
    auto& keys = TheRecord().keys;
    if (!keys) keys.emplace();
    // A linear search keeps the list in first-seen order without duplicates; its cost grows with
    // the number of distinct keys.
    for (const auto& k : *keys)
        if (k == key) return;
    keys->emplace_back(key);
}

void JSaveCore::RecordData(std::string_view key, std::string_view type, std::string text) {
    if (!isCollectData_) return;
    auto& data = TheRecord().data;
    if (!data) data.emplace();
    // The first value wins. Load("Coin", 0) followed by Save("Coin", 50) leaves "0" in the record,
    // although the store holds 50.
    if (data->find(key) != data->end()) return;
    data->emplace(std::string(key), std::make_pair(std::string(type), std::move(text)));
}

std::string JSaveCore::DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free,
    // not delete. If demangling fails, the raw type name serves as the tag.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Walks the tree with its own stack instead of recursion, so deep nesting does not use up the call
// stack. The result points into `j` and is valid only while `j` lives and is unchanged.
const nlohmann::json* JSaveCore::BeyondWholeRange(const nlohmann::json& j) {
    std::vector<const nlohmann::json*> todo = {&j};
    while (!todo.empty()) {
        const nlohmann::json* e = todo.back();
        todo.pop_back();
        if (e->is_number_float()) {
            const double v = e->get<double>();
            // The negated form also catches NaN, for which both comparisons are false.
            // 2147483647.0 passes and 2147483648.0 is returned.
            if (!(v >= double(INT_MIN) && v <= double(INT_MAX))) return e;
        } else if (e->is_structured()) {
            for (const nlohmann::json& c : *e) todo.push_back(&c);
        }
    }
    return nullptr;
}

void JSaveCore::WarnUnreadable(std::string_view key, std::string_view why) {
    JDebug::SetWarningMessage("JSaveCore: \"" + std::string(key) +
                              "\" could not be read, using the default (" + std::string(why) + ")");
}

void JSaveCore::ErrorUnwritable(std::string_view key, std::string_view why) {
    JDebug::SetErrorMessage("JSaveCore: \"" + std::string(key) + "\" could not be written (" +
                            std::string(why) + ")");
}

engine::SaveResult JSaveCore::Save(std::string_view key, int data) {
    engine::SaveResult result = engine::PlayerPrefs::SetInt(key, data);
    RecordKey(key);
    RecordData(key, kTypeInt, std::to_string(data));
    return result;
}

engine::SaveResult JSaveCore::Save(std::string_view key, float data) {
    engine::SaveResult result = engine::PlayerPrefs::SetFloat(key, data);
    RecordKey(key);
    RecordData(key, kTypeFloat, FloatText(data));
    return result;
}

engine::SaveResult JSaveCore::Save(std::string_view key, bool data) {
    engine::SaveResult result = engine::PlayerPrefs::SetBool(key, data);
    RecordKey(key);
    RecordData(key, kTypeBool, BoolText(data));
    return result;
}

engine::SaveResult JSaveCore::Save(std::string_view key, std::string_view data) {
    engine::SaveResult result = engine::PlayerPrefs::SetString(key, data);
    RecordKey(key);
    RecordData(key, kTypeString, std::string(data));
    return result;
}

engine::SaveResult JSaveCore::Commit(const engine::PrefBatch& batch) {
    auto record = [](std::string_view key, const engine::PrefValue& value) {
        RecordKey(key);
        if (auto* i = std::get_if<std::int32_t>(&value))
            RecordData(key, kTypeInt, std::to_string(*i));
        else if (auto* f = std::get_if<float>(&value))
            RecordData(key, kTypeFloat, FloatText(*f));
        else
            RecordData(key, kTypeString, std::get<std::string>(value));
    };
    for (const engine::PrefOp& op : batch.ops()) {
        // Only these two kinds are recorded here; an operation of another kind adds neither its
        // key nor a value to the record.
        if (op.kind != engine::PrefOp::Kind::Set && op.kind != engine::PrefOp::Kind::Raise)
            continue;
        record(op.key, op.value);
        // The attached raises are recorded with the value offered, before the commit below
        // compares them with what is stored.
        for (const auto& e : op.withRaise) record(e.key, e.value);
    }
    return engine::PlayerPrefs::Commit(batch);
}

int JSaveCore::Load(std::string_view key, int defaultValue) {
    RecordKey(key);
    RecordData(key, kTypeInt, std::to_string(defaultValue));
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

float JSaveCore::Load(std::string_view key, float defaultValue) {
    RecordKey(key);
    RecordData(key, kTypeFloat, FloatText(defaultValue));
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
}

bool JSaveCore::Load(std::string_view key, bool defaultValue) {
    RecordKey(key);
    RecordData(key, kTypeBool, BoolText(defaultValue));
    return engine::PlayerPrefs::GetBool(key, defaultValue);
}

std::string JSaveCore::Load(std::string_view key, std::string_view defaultValue) {
    RecordKey(key);
    RecordData(key, kTypeString, std::string(defaultValue));
    return engine::PlayerPrefs::GetString(key, defaultValue);
}

void JSaveCore::Delete(std::string_view key) {
    // The record is left alone, so a deleted key still shows in GetAllKeys and can still be edited
    // through ModifyData.
    engine::PlayerPrefs::DeleteKey(key);
}

bool JSaveCore::HasKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(key);
}

void JSaveCore::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
    if (auto& keys = TheRecord().keys) keys->clear();
    JDebug::SetMessage("Delete All Keys !!");
}

// The pointer shows the live list: later saves and loads extend it, DeleteAll empties it, and
// ResetRecord destroys it, so do not hold it across a reset.
const std::vector<std::string>* JSaveCore::GetAllKeys() {
    auto& keys = TheRecord().keys;
    return keys ? &*keys : nullptr;
}

const JSaveCore::SavedData* JSaveCore::GetAllData() {
    auto& data = TheRecord().data;
    return data ? &*data : nullptr;
}

void JSaveCore::ResetRecord() {
    TheRecord().keys.reset();
    TheRecord().data.reset();
}

bool JSaveCore::ModifyData(std::string_view key, std::string_view value) {
    const SavedData* data = GetAllData();
    // Without data the iterator is only a placeholder; the next test checks `data` first and so
    // never compares it.
    auto it = data ? data->find(key) : SavedData::const_iterator();
    if (!data || it == data->end()) {
        JDebug::SetMessage("Key not found !!");
        return false;
    }
    std::string type = it->second.first;
    if (!ModifySave(key, value, type)) return false;
    JDebug::SetMessage("Modify Key !! " + std::string(key) + " , " + std::string(value) + " , " +
                       type);
    return true;
}

bool JSaveCore::ModifySave(std::string_view key, std::string_view value, std::string_view type) {
    auto refuse = [&] {
        JDebug::SetWarningMessage("Modify Key: \"" + std::string(value) + "\" is not a " +
                                  std::string(type) + "; \"" + std::string(key) + "\" unchanged");
        return false;
    };
    if (type == kTypeInt) {
        int v = 0;
        if (!ParseWhole(value, v)) return refuse();
        // The static type of `v` selects the Save overload, which keeps the entry in its recorded
        // kind.
        Save(key, v);
    } else if (type == kTypeFloat) {
        float v = 0.f;
        if (!ParseWhole(value, v)) return refuse();
        Save(key, v);
    } else if (type == kTypeBool) {
        if (EqualsNoCase(value, "true"))
            Save(key, true);
        else if (EqualsNoCase(value, "false"))
            Save(key, false);
        else
            return refuse();
    } else {
        // The string tag and the tags of structured types both end here, and the text is stored as
        // given. For a structured key, `value` must therefore be complete JSON, including the
        // quotes around a DateTime.
        Save(key, value);
    }
    return true;
}
