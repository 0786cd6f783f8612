#pragma once
// Temp folders and log capture for the preference store tests.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace prefs_test {

using test_support::LogCapture;
using test_support::TempDir;

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// Runs `sql` on the file with a plain connection; returns the first column of every row.
inline std::vector<std::string> RawQuery(const std::filesystem::path& file, const std::string& sql,
                                         int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    bool uri = (flags & SQLITE_OPEN_URI) != 0;
    std::string name = uri ? "file:" + file.string() + "?immutable=1" : file.string();
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0]
                                                                                 : "NULL");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

/// Holds the write lock of `file` through a connection of its own, as another copy of the
/// game in the middle of a transaction would, until destroyed or Release()d.
class HeldLock {
  public:
    explicit HeldLock(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            Release();
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool held() const { return db_ != nullptr; }
    void Release() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

  private:
    sqlite3* db_ = nullptr;
};

/// Every file in `folder` with its bytes, by name: what a reader must leave as it was.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = ReadFile(e.path());
    return out;
}

/// Runs `body` in a forked child (as the unprivileged user "nobody" when `dropRoot` and the
/// tests run as root, so folder permissions apply) and returns what it reported: "" on
/// success, otherwise the failure text.
inline std::string RunInChild(const std::function<std::string()>& body, bool dropRoot) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        if (dropRoot && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            result = "could not drop root";
        else
            result = body();
        if (!result.empty()) (void)!write(fds[1], result.data(), result.size());
        _exit(result.empty() ? 0 : 1);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (report.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        report = "child ended abnormally (status " + std::to_string(status) + ")";
    return report;
}

}  // namespace prefs_test
