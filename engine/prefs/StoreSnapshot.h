#pragma once
// Reads every entry of a store file without changing anything in its folder: no file created,
// renamed or written, no journal replayed into the database. Commits still only in the
// write-ahead log are read too, also after a crash that left no shared-memory index beside it
// (then the two files are read from a private copy).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefEntry.h"
#include "engine/prefs/SqliteBackend.h"

namespace engine {

struct StoreSnapshot {
    /// Ok, Damaged (not a database, corrupt, or another program's), Newer, or Unavailable
    /// (missing, unreadable, empty).
    SqliteBackend::OpenStatus status = SqliteBackend::OpenStatus::Unavailable;
    /// What went wrong, for a message; empty when Ok.
    std::string error;
    /// Every valid entry, ordered by key (empty unless Ok).
    std::vector<PrefEntry> entries;

    /// Reads the store at `file`.
    static StoreSnapshot Read(const std::filesystem::path& file);
};

}  // namespace engine
