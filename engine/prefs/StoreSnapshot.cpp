#include "engine/prefs/StoreSnapshot.h"

#include <stdlib.h>

#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool NonEmpty(const fs::path& p) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    return !ec && size > 0;
}

StoreSnapshot ReadWith(const std::string& path, SqliteBackend::OpenMode mode) {
    StoreSnapshot out;
    SqliteBackend backend;
    out.status = backend.Open(path, mode, out.error);
    if (out.status == SqliteBackend::OpenStatus::Ok && !backend.List(out.entries)) {
        out.status = SqliteBackend::OpenStatus::Damaged;
        out.error = "reading the entries: " + backend.LastError();
        out.entries.clear();
    }
    return out;
}

// A private folder holding copies of the database and its log, removed when done.
class PrivateCopy {
  public:
    explicit PrivateCopy(const fs::path& file) {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "zorvik-store-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return;
        dir_ = pattern;
        copy_ = dir_ / file.filename();
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(file.string() + suffix, copy_.string() + suffix, ec);
            if (ec) {
                copy_.clear();
                return;
            }
        }
    }
    ~PrivateCopy() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    /// The copied database; empty when the copy failed.
    const fs::path& file() const { return copy_; }

  private:
    fs::path dir_;
    fs::path copy_;
};

}  // namespace

StoreSnapshot StoreSnapshot::Read(const fs::path& file) {
    if (!Exists(file)) {
        StoreSnapshot missing;
        missing.error = "no store at " + file.string();
        return missing;
    }
    const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm";
    // Without a log the database file alone holds everything, and reading it as immutable
    // creates no journal files beside it.
    if (!NonEmpty(wal)) return ReadWith(file.string(), SqliteBackend::OpenMode::Immutable);
    // A log and its index: a writer may be running, so read through both as any reader does.
    if (Exists(shm)) {
        StoreSnapshot live = ReadWith(file.string(), SqliteBackend::OpenMode::ReadOnly);
        if (live.status != SqliteBackend::OpenStatus::Unavailable) return live;
    }
    // A log without a usable index: SQLite would create one beside the file (or fail in a
    // folder it may not write). A private copy of both files reads the same commits.
    PrivateCopy copy(file);
    if (copy.file().empty()) {
        StoreSnapshot failed;
        failed.error = "could not copy " + file.string() + " and its log to read them";
        return failed;
    }
    StoreSnapshot copied = ReadWith(copy.file().string(), SqliteBackend::OpenMode::ReadOnly);
    // Messages name the player's file, not the copy.
    if (!copied.error.empty()) copied.error += " (" + file.string() + ")";
    return copied;
}

}  // namespace engine
