/*
 * Stores preferences through an SQLite backend and keeps the game running on memory when the file
 * cannot be written. Every write ends up in Write, which commits it together with the earlier
 * writes held in pending_, or adds it to them; reads lay pending_ over what the backend has. mode_
 * decides whether the file is used, and Flush and Maintain retry held writes, which can turn
 * Fallback into File. Commit, Read, Flush and the other entry points lock mutex_ once, while
 * Write, Hold, RetryPending and PendingView rely on that lock being held.
 */
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/StoreSnapshot.h"

namespace engine {
namespace {

using Status = SqliteBackend::OpenStatus;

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

// The result has no colons or spaces, so it can go into a file name; with a four-digit year it
// takes 16 characters, well inside the buffer.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Write-ahead log pages between checkpoints asked for (SQLite's own default). The log starts
// over once a checkpoint has copied all of it, which under a long run of writes with no pause
// never happens: at kRunawayLogPages the writing thread copies the rest itself and empties
// the log, with the checkpoint thread held off (its pass would make this one give up at
// once, however the two happen to be scheduled), so the log stays bounded. No game writes
// that often; a benchmark does.
constexpr int kCheckpointPages = 1000;
constexpr int kRunawayLogPages = 10 * kCheckpointPages;

// Looks at the entry itself and not at a link's target, so a dangling symlink counts as existing.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Only a raise reads a stored value, so a plain write of a key makes every earlier plain
// write of it after the last raise of that key pointless.
void DropReplaced(std::vector<PrefOp>& pending, const std::string& key) {
    // The base of the reverse iterator is the position just after the last raise of the key, or
    // the start of the list when there is none. With Set k=1, Raise k to 5, Set k=2 held, a new
    // write of k removes only k=2, because the raise still needs k=1 to compare with.
    auto lastRaise = std::find_if(pending.rbegin(), pending.rend(), [&](const PrefOp& op) {
                         return op.kind == PrefOp::Kind::Raise && op.key == key;
                     }).base();
    pending.erase(std::remove_if(lastRaise, pending.end(),
                                 [&](const PrefOp& op) {
                                     return (op.kind == PrefOp::Kind::Set ||
                                             op.kind == PrefOp::Kind::Delete) &&
                                            op.key == key;
                                 }),
                  pending.end());
}

// A raise stores unless the stored int is greater.
bool RaiseStores(const std::optional<PrefValue>& stored, std::int32_t value) {
    // A missing key and a stored float or string both give null here and so count as lower. An
    // equal int stores again, which matters for the entries that go with the raise: they are
    // written too.
    const auto* i = stored ? std::get_if<std::int32_t>(&*stored) : nullptr;
    return !i || *i <= value;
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
    // Reached only by a number cast to PrefKind that is none of the three, since each enumerator
    // returns above.
    return "unknown";
}

// Always hands back a usable store: when the file cannot be opened, the store runs on memory and
// its mode records why.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    Status status = Status::Ok;
    std::string reason;
    if (auto backend = store->OpenFile(SqliteBackend::kOpenLockWaitMs, status, reason)) {
        store->backend_ = std::move(backend);
        store->mode_ = Mode::File;
        store->StartCheckpoints();
    } else {
        // The choice lasts: RetryPending reopens the file from Fallback but not from Refused, so a
        // newer version's store is not opened for writing again in this run.
        store->FallBackToMemory(status == Status::Newer ? Mode::Refused : Mode::Fallback, reason);
    }
    return store;
}

// Copies the file's entries into a memory backend and returns that as the store; null with `error`
// set when the file cannot be read or the copy fails.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenReadOnly(const std::filesystem::path& file,
                                                               std::string& error) {
    StoreSnapshot snapshot = StoreSnapshot::Read(file);
    switch (snapshot.status) {
        case Status::Ok:
            break;
        case Status::Damaged:
            error = "the store " + file.string() + " is damaged (" + snapshot.error + ")";
            return nullptr;
        case Status::Newer:
            error = "the store " + file.string() + " was " + snapshot.error +
                    "; this build does not read it";
            return nullptr;
        case Status::Unavailable:
            error = "cannot read the store " + file.string() + " (" + snapshot.error + ")";
            return nullptr;
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    // In Refused mode writes are held in memory, where reads see them, and each one reports
    // fileProblem_ as the reason it was not saved.
    store->mode_ = Mode::Refused;
    store->fileProblem_ = "the store was opened for reading only";
    std::string ignored;
    store->backend_->Open({}, SqliteBackend::OpenMode::Memory, ignored);
    std::vector<std::pair<std::string_view, const PrefValue*>> all;
    // The pairs point into snapshot.entries, which therefore has to stay unchanged until Put
    // returns.
    for (const auto& e : snapshot.entries) all.emplace_back(e.key, &e.value);
    if (!store->backend_->Put(all)) {
        error = "could not hold the entries of " + file.string() + " in memory";
        return nullptr;
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::string error;
    // The overlay is pending_: Write holds there what the backend does not take, and reads consult
    // it first, so a failed open is logged and not returned as an error.
    if (store->backend_->Open({}, SqliteBackend::OpenMode::Memory, error) != Status::Ok)
        LogLine("could not make a memory store (" + error + "); values live in the overlay");
    return store;
}

PreferenceStore::~PreferenceStore() {
    // The checkpoint thread first: the store's own connection then closes last and leaves a
    // fully copied database behind.
    checkpointer_.reset();
}

// Opens path_ for writing, and after moving a damaged or unreadable file aside tries once more.
// Returns null with `status` and `reason` saying why unless the last attempt was Ok. Both Open and
// a retry from Fallback come through here.
std::unique_ptr<SqliteBackend> PreferenceStore::OpenFile(int lockWaitMs, Status& status,
                                                         std::string& reason) {
    std::error_code ec;
    // The error code is not looked at, because a directory that is still missing makes the open
    // below fail and that sets the status.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    auto backend = std::make_unique<SqliteBackend>();
    const auto mode = SqliteBackend::OpenMode::ReadWrite;
    status = backend->Open(path_.string(), mode, reason, lockWaitMs);
    // A file we may not even read gives nothing to play from; moved aside like a damaged one,
    // the run can still save. A readable file that cannot be written stays where it is, and
    // so does a store of a newer version, which this build must not touch.
    const char* problem = nullptr;
    if (status == Status::Damaged)
        problem = "damaged";
    else if (status == Status::Unavailable && Exists(path_) && access(path_.c_str(), R_OK) != 0)
        problem = "unreadable";
    if (problem) {
        if (!MoveAside(problem, reason)) {
            reason =
                std::string("it is ") + problem + " (" + reason + ") and could not be moved aside";
            status = Status::Unavailable;
            return nullptr;
        }
        status = backend->Open(path_.string(), mode, reason, lockWaitMs);
    }
    if (status != Status::Ok) return nullptr;
    // The wait for opening may differ from the usual one, as Flush passes its own, so later writes
    // are put back on the standard wait.
    backend->SetLockWait(kWriteLockWaitMs);
    return backend;
}

// Has to run for each new file backend, because the listener is set on the backend object; an
// existing checkpointer is kept.
void PreferenceStore::StartCheckpoints() {
    if (!checkpointer_) {
        try {
            checkpointer_ = std::make_unique<Checkpointer>(path_.string());
        } catch (const std::system_error& e) {
            LogLine(std::string("no thread for checkpoints (") + e.what() +
                    "); checkpointing while writing");
            // Leaving before the listener is set is what lets the listener use checkpointer_
            // without a null check.
            return;
        }
    }
    nextCheckpointPages_ = kCheckpointPages;
    backend_->SetWalListener([this](int pages) {
        if (pages < walPages_) nextCheckpointPages_ = kCheckpointPages;  // the log started over
        walPages_ = pages;
        if (pages >= kRunawayLogPages) {
            // The lock looks unused, but its lifetime holds the checkpoint thread off until
            // Checkpoint has returned.
            auto paused = checkpointer_->Pause();
            backend_->Checkpoint(SqliteBackend::CheckpointMode::Truncate);
        } else if (pages >= nextCheckpointPages_) {
            checkpointer_->Request();
            // Counted from the pages seen, so a log that cannot start over is not asked for again
            // on every report: a request at 1003 pages puts the next at 2003. Once the count
            // drops, the limit goes back to 1000.
            nextCheckpointPages_ = pages + kCheckpointPages;
        }
    });
}

bool PreferenceStore::MoveAside(const char* problem, const std::string& reason) {
    std::string base = path_.string() + "." + problem + "-" + UtcStamp();
    std::string target = base;
    // Two moves within one second share a stamp, so -1, -2 and so on are tried until a name is
    // free; a rename would otherwise replace the copy kept earlier.
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    // The database goes first: if it cannot be moved, its journal files are still beside it and
    // nothing has changed.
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
        // A journal that cannot be renamed is deleted instead, giving up what only it held, so
        // that it does not meet the fresh file.
        if (ec) std::filesystem::remove(side, ec);
    }
    LogLine("the store " + path_.string() + " is " + problem + " (" + reason +
            "); moved aside to " + target + ", starting fresh");
    return true;
}

// Replaces the backend with a memory one filled from whatever the snapshot could read, and sets
// the reason that later writes report.
void PreferenceStore::FallBackToMemory(Mode mode, const std::string& reason) {
    // Read what the file still offers so the run starts with the player's values.
    StoreSnapshot snapshot = StoreSnapshot::Read(path_);
    mode_ = mode;
    std::string error;
    backend_ = std::make_unique<SqliteBackend>();
    if (backend_->Open({}, SqliteBackend::OpenMode::Memory, error) == Status::Ok) {
        std::vector<std::pair<std::string_view, const PrefValue*>> all;
        for (const auto& e : snapshot.entries) all.emplace_back(e.key, &e.value);
        // Clearing the list makes the log line below count 0 entries when none could be loaded.
        if (!backend_->Put(all)) snapshot.entries.clear();
    }
    if (mode == Mode::Refused) {
        // Here `reason` completes a sentence after "was", while the fallback text below puts it in
        // brackets, so the wording for a newer store has to fit that form.
        fileProblem_ = "the store was " + reason;
        LogLine("the store " + path_.string() + " was " + reason +
                "; it is left untouched and nothing is saved this run");
        return;
    }
    fileProblem_ = "cannot write the store (" + reason + ")";
    LogLine("cannot write the store " + path_.string() + " (" + reason +
            "); keeping preferences in memory until it can be written, " +
            std::to_string(snapshot.entries.size()) + " entries read");
}

// Carries out one operation on the backend; false means it failed. It opens no transaction, so a
// caller that needs several to stand or fall together must do so.
bool PreferenceStore::Apply(const PrefOp& op) {
    switch (op.kind) {
        case PrefOp::Kind::Set: {
            std::pair<std::string_view, const PrefValue*> one{op.key, &op.value};
            return backend_->Put({&one, 1});
        }
        case PrefOp::Kind::Delete:
            return backend_->Delete(op.key);
        case PrefOp::Kind::DeleteAll:
            return backend_->DeleteAll();
        case PrefOp::Kind::Raise: {
            std::optional<PrefValue> stored;
            // A failed read fails the operation. Taking it for a missing key would let the raise
            // overwrite a greater value.
            if (!backend_->Get(op.key, stored)) return false;
            // A raise that has nothing to do is a success, so the rest of the batch goes on, and
            // its accompanying entries are left out.
            if (!RaiseStores(stored, std::get<std::int32_t>(op.value))) return true;
            std::vector<std::pair<std::string_view, const PrefValue*>> all{{op.key, &op.value}};
            for (const auto& e : op.withRaise) all.emplace_back(e.key, &e.value);
            return backend_->Put(all);
        }
    }
    return false;
}

bool PreferenceStore::CommitWithPending(const std::vector<PrefOp>& ops) {
    // One plain write alone is one statement, committed by itself.
    if (pending_.empty() && ops.size() == 1 && ops[0].kind != PrefOp::Kind::Raise)
        return Apply(ops[0]);
    // A lone raise comes here too, since its read and its write must share one transaction.
    bool ok = backend_->Begin();
    // Held writes are older, so they go before the new ones: a held a=1 followed by a new a=2
    // leaves 2 in the store.
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = Apply(*it);
    for (auto it = ops.begin(); ok && it != ops.end(); ++it) ok = Apply(*it);
    if (ok) ok = backend_->Commit();
    // pending_ is left as it was; on success the caller clears it, and on failure the caller still
    // has every operation to try again.
    if (!ok) backend_->Rollback();
    return ok;
}

void PreferenceStore::Hold(std::vector<PrefOp> ops, const std::string& reason) {
    for (PrefOp& op : ops) {
        // Nothing before a clearing matters any more, but the clearing itself must be kept for the
        // file's entries: holding a=1, then DeleteAll, then c=3 leaves DeleteAll and c=3. A raise
        // removes nothing, because its outcome depends on what came before it.
        if (op.kind == PrefOp::Kind::DeleteAll)
            pending_.clear();
        else if (op.kind != PrefOp::Kind::Raise)
            DropReplaced(pending_, op.key);
        pending_.push_back(std::move(op));
    }
    pendingReason_ = reason;
}

// The caller holds mutex_. The operations come by value so that a failed write can move them into
// pending_.
SaveResult PreferenceStore::Write(std::vector<PrefOp> ops) {
    switch (mode_) {
        case Mode::Memory:
            if (CommitWithPending(ops))
                pending_.clear();
            else
                Hold(std::move(ops), backend_->LastError());
            // A memory store has no file to miss, so even a held write returns the default result;
            // reads will find it in pending_.
            return {};
        case Mode::File:
            if (CommitWithPending(ops)) {
                pending_.clear();
                pendingReason_.clear();
                return {};
            }
            break;
        case Mode::Fallback:
        case Mode::Refused:
            // The file is not tried here; in Fallback that is left to Flush and Maintain, which
            // keeps ordinary writes from waiting on a failing open.
            Hold(std::move(ops), fileProblem_);
            return {false, fileProblem_};
    }
    // Only File mode with a failed commit gets this far.
    std::string reason = backend_->LastError();
    for (const PrefOp& op : ops) {
        if (op.kind == PrefOp::Kind::DeleteAll)
            LogLine("could not delete every entry (" + reason +
                    "); deleted in memory until it can be written");
        else
            LogLine(std::string("could not ") +
                    (op.kind == PrefOp::Kind::Delete ? "delete " : "write ") + Quoted(op.key) +
                    " (" + reason + "); kept in memory until it can be written");
    }
    Hold(std::move(ops), reason);
    return {false, reason};
}

// Returns true when no held write is left. From Fallback it must first get the file open, and then
// carries on to write what was held; on failure everything stays in pending_ for the next try.
bool PreferenceStore::RetryPending(int lockWaitMs) {
    if (mode_ == Mode::Fallback) {
        Status status = Status::Ok;
        std::string reason;
        auto backend = OpenFile(lockWaitMs, status, reason);
        // With nothing held, a file that still cannot be opened loses nothing, so this counts as
        // success.
        if (!backend) return pending_.empty();
        // Fallback writes go to pending_ and not to the memory backend, so replacing that backend
        // drops none of them.
        backend_ = std::move(backend);
        mode_ = Mode::File;
        fileProblem_.clear();
        StartCheckpoints();
        LogLine("the store " + path_.string() + " can be written again; writing " +
                std::to_string(pending_.size()) + " kept writes");
    }
    // A store just reopened passes this test and goes on; a Refused one stops here and reports
    // false for as long as it holds anything.
    if (mode_ != Mode::File || pending_.empty()) return pending_.empty();
    backend_->SetLockWait(lockWaitMs);
    // The empty list means that only the held writes are committed, all in one transaction.
    bool ok = CommitWithPending({});
    backend_->SetLockWait(kWriteLockWaitMs);
    if (!ok) {
        pendingReason_ = backend_->LastError();
        return false;
    }
    pending_.clear();
    pendingReason_.clear();
    return true;
}

// Replays the held operations in order into one outcome per key: a value means set, nullopt means
// deleted, and a key not in the view keeps its stored value unless `clearsAll` is true.
PreferenceStore::View PreferenceStore::PendingView(bool& clearsAll) const {
    View view;
    clearsAll = false;
    auto find = [&](std::string_view key) {
        return std::find_if(view.begin(), view.end(),
                            [&](const auto& e) { return e.first == key; });
    };
    auto set = [&](std::string_view key, std::optional<PrefValue> value) {
        if (auto it = find(key); it != view.end())
            it->second = std::move(value);
        else
            view.emplace_back(std::string(key), std::move(value));
    };
    for (const PrefOp& op : pending_) {
        switch (op.kind) {
            case PrefOp::Kind::Set:
                set(op.key, op.value);
                break;
            case PrefOp::Kind::Delete:
                set(op.key, std::nullopt);
                break;
            case PrefOp::Kind::DeleteAll:
                // Outcomes so far are void, and from here a key outside the view is missing,
                // whatever the backend still has.
                view.clear();
                clearsAll = true;
                break;
            case PrefOp::Kind::Raise: {
                // The raise is compared with what the key would hold at this point: the view
                // first, then the backend unless it was cleared. With 5 stored, a held raise to 3
                // leaves the view alone and one to 8 puts 8 in it.
                std::optional<PrefValue> stored;
                if (auto it = find(op.key); it != view.end())
                    stored = it->second;
                else if (!clearsAll)
                    backend_->Get(op.key, stored);
                // This leaves the switch, so the entries that go with the raise are skipped as
                // well.
                if (!RaiseStores(stored, std::get<std::int32_t>(op.value))) break;
                set(op.key, op.value);
                for (const auto& e : op.withRaise) set(e.key, e.value);
                break;
            }
        }
    }
    return view;
}

std::optional<PrefValue> PreferenceStore::Read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!pending_.empty()) {
        bool clearsAll = false;
        View view = PendingView(clearsAll);
        // A match settles the answer even when it is nullopt, since a held delete has to hide the
        // value still in the backend.
        for (auto& [k, v] : view)
            if (k == key) return std::move(v);
        if (clearsAll) return std::nullopt;
    }
    std::optional<PrefValue> out;
    if (!backend_->Get(key, out))
        LogLine("could not read " + Quoted(key) + " (" + backend_->LastError() + ")");
    return out;
}

// The single writes are batches of one call, so they share Commit's locking and its handling of
// failures.
SaveResult PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    return Commit(PrefBatch().SetInt(key, value));
}
SaveResult PreferenceStore::SetFloat(std::string_view key, float value) {
    return Commit(PrefBatch().SetFloat(key, value));
}
SaveResult PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Commit(PrefBatch().SetString(key, value));
}
SaveResult PreferenceStore::SetBool(std::string_view key, bool value) {
    return Commit(PrefBatch().SetBool(key, value));
}
// The batch holds two operations, so both halves are committed in one transaction or held
// together.
SaveResult PreferenceStore::SetLong(std::string_view key, std::int64_t value) {
    return Commit(PrefBatch().SetLong(key, value));
}
SaveResult PreferenceStore::DeleteKey(std::string_view key) {
    return Commit(PrefBatch().Delete(key));
}

SaveResult PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // PrefBatch has no call for this kind, so the operation is built here; its key and value are
    // not used.
    return Write({PrefOp{PrefOp::Kind::DeleteAll, {}, PrefValue(0), {}}});
}

SaveResult PreferenceStore::Commit(const PrefBatch& batch) {
    // An empty batch returns before the lock, so it does not retry held writes either.
    if (batch.empty()) return {};
    std::lock_guard lock(mutex_);
    return Write(batch.ops());
}

// There is no conversion between kinds: a stored float 3.0 read as an int gives the default, as a
// missing key does.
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
    // A stored 2 reads as false even when the default is true; the default counts only for a
    // missing key or one of another kind.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Each half falls back on the same half of the default, so when both are missing the default comes
// back whole.
std::int64_t PreferenceStore::GetLong(std::string_view key, std::int64_t defaultValue) const {
    auto bits = static_cast<std::uint64_t>(defaultValue);
    std::string k(key);
    auto low = static_cast<std::uint32_t>(
        GetInt(k + std::string(kLowBitsSuffix), static_cast<std::int32_t>(bits & 0xFFFFFFFFu)));
    auto high = static_cast<std::uint32_t>(
        GetInt(k + std::string(kHighBitsSuffix), static_cast<std::int32_t>(bits >> 32)));
    // The low half must be unsigned before it is widened, or its sign would fill the high half:
    // low -2 with high 0 gives 4294967294.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

// Gets held writes into the file first and then checkpoints it, using `lockWaitMs` for both steps;
// false when either fails.
bool PreferenceStore::Flush(int lockWaitMs) {
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Memory) return true;
    if (!RetryPending(lockWaitMs)) {
        LogLine("flush could not write " + std::to_string(pending_.size()) +
                " writes kept in memory (" + pendingReason_ + ")");
        return false;
    }
    // Still without a writable file but with nothing held, so there is nothing to sync.
    if (mode_ != Mode::File) return true;
    backend_->SetLockWait(lockWaitMs);
    bool synced;
    {
        // A background pass holding the checkpoint would make this one fail at once.
        std::unique_lock<std::mutex> paused;
        // Taken only after RetryPending, whose commit can lead to the log listener; that one calls
        // Pause itself, and a thread must not lock the same mutex twice. Without a checkpoint
        // thread there is nobody to hold off.
        if (checkpointer_) paused = checkpointer_->Pause();
        synced = backend_->Checkpoint(SqliteBackend::CheckpointMode::Full);
    }
    backend_->SetLockWait(kWriteLockWaitMs);
    if (!synced) {
        LogLine("flush could not sync " + path_.string() + " (" + backend_->LastError() + ")");
        return false;
    }
    // Maintain then asks for no checkpoint until the listener reports pages again.
    walPages_ = 0;
    return true;
}

void PreferenceStore::Maintain() {
    std::lock_guard lock(mutex_);
    // The result is not needed: whatever fails stays in pending_ for the next call.
    if (mode_ == Mode::Fallback || (mode_ == Mode::File && !pending_.empty()))
        RetryPending(kWriteLockWaitMs);
    // This also covers a log below the page limit. A background pass does not lower walPages_, so
    // the request may repeat, which costs little.
    if (checkpointer_ && mode_ == Mode::File && walPages_ > 0) checkpointer_->Request();
}

// Counts distinct keys and not operations, with a held clearing as one more: DeleteAll, Set a and
// Raise a with entry b make 3.
std::size_t PreferenceStore::UnsavedCount() const {
    std::lock_guard lock(mutex_);
    if (mode_ == Mode::Memory) return 0;
    std::set<std::string_view> keys;
    bool clearsAll = false;
    for (const PrefOp& op : pending_) {
        if (op.kind == PrefOp::Kind::DeleteAll)
            clearsAll = true;
        else
            keys.insert(op.key);
        for (const auto& e : op.withRaise) keys.insert(e.key);
    }
    return keys.size() + (clearsAll ? 1 : 0);
}

// Fallback and Refused give false even with nothing held, as the next write would not reach the
// file.
bool PreferenceStore::IsSaving() const {
    std::lock_guard lock(mutex_);
    return mode_ == Mode::Memory || (mode_ == Mode::File && pending_.empty());
}

std::string PreferenceStore::UnsavedReason() const {
    std::lock_guard lock(mutex_);
    return mode_ == Mode::Memory || pending_.empty() ? std::string() : pendingReason_;
}

std::vector<PrefEntry> PreferenceStore::Entries() const {
    std::lock_guard lock(mutex_);
    bool clearsAll = false;
    View view = pending_.empty() ? View() : PendingView(clearsAll);
    std::vector<PrefEntry> stored;
    // After a held clearing the stored entries no longer count, so the backend is not asked and
    // the result is built from the view alone.
    if (!clearsAll && !backend_->List(stored))
        LogLine("could not list the entries (" + backend_->LastError() + ")");
    // Without held changes the order is the one List gives; otherwise the map below returns the
    // entries sorted by key.
    if (view.empty()) return stored;
    std::map<std::string, PrefValue, std::less<>> merged;
    for (auto& e : stored) merged.emplace(std::move(e.key), std::move(e.value));
    for (auto& [key, value] : view) {
        // A nullopt is a held delete and takes out the stored entry; a value replaces it or adds a
        // new one.
        if (value)
            merged.insert_or_assign(key, std::move(*value));
        else
            merged.erase(key);
    }
    std::vector<PrefEntry> out;
    out.reserve(merged.size());
    for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
    return out;
}

}  // namespace engine
