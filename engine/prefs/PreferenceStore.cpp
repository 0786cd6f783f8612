#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

void LogLine(const std::string& line) {
    Log::Write("[prefs] " + line);
}

std::string Quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.push_back('"');
    out.append(key);
    out.push_back('"');
    return out;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Write-ahead log pages after which a checkpoint is asked for (SQLite's own default).
constexpr int kCheckpointPages = 1000;

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

}  // namespace

std::string_view PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "unknown";
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    store->OpenFile();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string error;
    if (store->backend_.Open({}, SqliteBackend::OpenMode::Memory, error) !=
        SqliteBackend::OpenStatus::Ok)
        LogLine("could not make a memory store (" + error + "); values live in the overlay");
    return store;
}

PreferenceStore::~PreferenceStore() {
    // The checkpoint thread first: the store's own connection then closes last and leaves a
    // fully copied database behind.
    checkpointer_.reset();
}

void PreferenceStore::OpenFile() {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::string error;
    auto status = backend_.Open(path_.string(), SqliteBackend::OpenMode::ReadWrite, error);
    // A file we may not even read gives nothing to play from; moved aside like a damaged one,
    // the run can still save. A readable file that cannot be written stays where it is.
    const char* problem = nullptr;
    if (status == SqliteBackend::OpenStatus::Damaged)
        problem = "damaged";
    else if (status == SqliteBackend::OpenStatus::Unavailable && Exists(path_) &&
             access(path_.c_str(), R_OK) != 0)
        problem = "unreadable";
    if (problem) {
        if (!MoveAside(problem, error)) {
            FallBackToMemory(std::string("it is ") + problem + " (" + error +
                             ") and could not be moved aside");
            return;
        }
        status = backend_.Open(path_.string(), SqliteBackend::OpenMode::ReadWrite, error);
    }
    if (status == SqliteBackend::OpenStatus::Ok) {
        persistent_ = true;
        StartCheckpoints();
        return;
    }
    FallBackToMemory(error);
}

void PreferenceStore::StartCheckpoints() {
    try {
        checkpointer_ = std::make_unique<Checkpointer>(path_.string());
    } catch (const std::system_error& e) {
        LogLine(std::string("no thread for checkpoints (") + e.what() +
                "); checkpointing while writing");
        return;
    }
    backend_.SetWalListener([this](int pages) {
        walPages_ = pages;
        if (pages >= kCheckpointPages) checkpointer_->Request();
    });
}

void PreferenceStore::Maintain() {
    std::lock_guard lock(mutex_);
    if (checkpointer_ && walPages_ > 0) checkpointer_->Request();
}

bool PreferenceStore::MoveAside(const char* problem, const std::string& reason) {
    std::string base = path_.string() + "." + problem + "-" + UtcStamp();
    std::string target = base;
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        LogLine("could not move the " + std::string(problem) + " store " + path_.string() +
                " aside: " + ec.message());
        return false;
    }
    // The journal files belong to the old copy; left here they would be replayed into the
    // fresh file. Renamed alongside, they open together with the kept copy.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path_.string() + suffix;
        if (!Exists(side)) continue;
        std::filesystem::rename(side, target + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    LogLine("the store " + path_.string() + " is " + problem + " (" + reason +
            "); moved aside to " + target + ", starting fresh");
    return true;
}

void PreferenceStore::FallBackToMemory(const std::string& reason) {
    // Read what the file still offers so the run starts with the player's values.
    std::vector<PrefEntry> entries;
    std::string error;
    for (auto mode : {SqliteBackend::OpenMode::ReadOnly, SqliteBackend::OpenMode::Immutable}) {
        if (!Exists(path_)) break;
        if (backend_.Open(path_.string(), mode, error) == SqliteBackend::OpenStatus::Ok &&
            backend_.List(entries))
            break;
        entries.clear();
    }
    backend_.Close();
    persistent_ = false;
    if (backend_.Open({}, SqliteBackend::OpenMode::Memory, error) ==
        SqliteBackend::OpenStatus::Ok) {
        for (const auto& e : entries) {
            std::pair<std::string_view, const PrefValue*> one{e.key, &e.value};
            if (!backend_.Put({&one, 1})) overlay_[e.key] = e.value;
        }
    } else {
        for (const auto& e : entries) overlay_[e.key] = e.value;
    }
    LogLine("cannot write the store " + path_.string() + " (" + reason +
            "); keeping preferences in memory for this run, " + std::to_string(entries.size()) +
            " entries read");
}

void PreferenceStore::KeepInMemory(std::string_view key, std::optional<PrefValue> value,
                                   const char* what) {
    LogLine(std::string("could not ") + what + " " + Quoted(key) + " (" + backend_.LastError() +
            "); kept in memory for this run");
    overlay_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::Put(std::span<const std::pair<std::string_view, const PrefValue*>> entries) {
    if (!backend_.Put(entries)) {
        for (const auto& [key, value] : entries) KeepInMemory(key, *value, "write");
        return;
    }
    for (const auto& [key, value] : entries) {
        if (overlayClearsAll_)
            overlay_.insert_or_assign(std::string(key), *value);
        else if (auto it = overlay_.find(key); it != overlay_.end())
            overlay_.erase(it);
    }
}

void PreferenceStore::Write(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex_);
    std::pair<std::string_view, const PrefValue*> one{key, &value};
    Put({&one, 1});
}

std::optional<PrefValue> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto it = overlay_.find(key); it != overlay_.end()) return it->second;
    if (overlayClearsAll_) return std::nullopt;
    std::optional<PrefValue> out;
    if (!backend_.Get(key, out))
        LogLine("could not read " + Quoted(key) + " (" + backend_.LastError() + ")");
    return out;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}
void PreferenceStore::SetBool(std::string_view key, bool value) {
    Write(key, value ? 1 : 0);
}

void PreferenceStore::SetLong(std::string_view key, std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    std::string lowKey = std::string(key) + std::string(kLowBitsSuffix);
    std::string highKey = std::string(key) + std::string(kHighBitsSuffix);
    PrefValue low = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    PrefValue high = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    std::lock_guard lock(mutex_);
    std::pair<std::string_view, const PrefValue*> both[] = {{lowKey, &low}, {highKey, &high}};
    Put(both);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto v = Read(key);
    auto* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
    return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto v = Read(key);
    auto* f = v ? std::get_if<float>(&*v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto v = Read(key);
    auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? std::move(*s) : std::string(defaultValue);
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

std::int64_t PreferenceStore::GetLong(std::string_view key, std::int64_t defaultValue) const {
    auto bits = static_cast<std::uint64_t>(defaultValue);
    std::string k(key);
    auto low = static_cast<std::uint32_t>(
        GetInt(k + std::string(kLowBitsSuffix), static_cast<std::int32_t>(bits & 0xFFFFFFFFu)));
    auto high = static_cast<std::uint32_t>(
        GetInt(k + std::string(kHighBitsSuffix), static_cast<std::int32_t>(bits >> 32)));
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!backend_.Delete(key)) {
        KeepInMemory(key, std::nullopt, "delete");
        return;
    }
    if (auto it = overlay_.find(key); it != overlay_.end()) overlay_.erase(it);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    overlay_.clear();
    overlayClearsAll_ = !backend_.DeleteAll();
    if (overlayClearsAll_)
        LogLine("could not delete every entry (" + backend_.LastError() +
                "); deleted in memory for this run");
}

bool PreferenceStore::ReplayOverlay() {
    if (overlay_.empty() && !overlayClearsAll_) return true;
    bool ok = backend_.Begin();
    if (ok && overlayClearsAll_) ok = backend_.DeleteAll();
    for (auto it = overlay_.begin(); ok && it != overlay_.end(); ++it) {
        if (it->second) {
            std::pair<std::string_view, const PrefValue*> one{it->first, &*it->second};
            ok = backend_.Put({&one, 1});
        } else {
            ok = backend_.Delete(it->first);
        }
    }
    if (ok) ok = backend_.Commit();
    if (!ok) {
        backend_.Rollback();
        return false;
    }
    overlay_.clear();
    overlayClearsAll_ = false;
    return true;
}

bool PreferenceStore::Flush() {
    std::lock_guard lock(mutex_);
    if (!ReplayOverlay()) {
        LogLine("flush could not write " + std::to_string(overlay_.size()) +
                " entries kept in memory (" + backend_.LastError() + ")");
        return false;
    }
    // A file store that fell back to memory at open keeps everything in memory; that was
    // logged then, so a flush after every write does not repeat it.
    if (!persistent_) return path_.empty();
    if (!backend_.Checkpoint()) {
        LogLine("flush could not sync " + path_.string() + " (" + backend_.LastError() + ")");
        return false;
    }
    walPages_ = 0;
    return true;
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<PrefEntry> stored;
    if (!overlayClearsAll_ && !backend_.List(stored))
        LogLine("could not list the entries (" + backend_.LastError() + ")");
    if (overlay_.empty()) return stored;
    std::map<std::string, PrefValue, std::less<>> merged;
    for (auto& e : stored) merged.emplace(std::move(e.key), std::move(e.value));
    for (const auto& [key, value] : overlay_) {
        if (value)
            merged.insert_or_assign(key, *value);
        else
            merged.erase(key);
    }
    std::vector<PrefEntry> out;
    out.reserve(merged.size());
    for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
    return out;
}

}  // namespace engine
