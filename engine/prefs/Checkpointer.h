#pragma once
// Copies the store's write-ahead log into its database file on a thread and connection of its
// own. A checkpoint syncs both files to disk, which can take milliseconds; done where the game
// writes it would cost a frame now and then. Passive checkpoints never block a writer, and a
// commit is kept across a crash whether or not it was copied yet, so nothing waits on this.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class Checkpointer {
  public:
    /// Starts the thread for the database at `path`; its connection opens on first use.
    /// Throws std::system_error when no thread can be started.
    explicit Checkpointer(std::string path);
    /// Finishes a checkpoint under way, then stops the thread.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    /// Asks for a checkpoint soon; returns at once (cheap enough to call after every commit).
    void Request();
    /// Waits for a checkpoint under way to end and keeps the thread from starting another
    /// while the returned lock is held: a checkpoint on another connection of this process
    /// then never meets this one's, which would make it give up at once.
    [[nodiscard]] std::unique_lock<std::mutex> Pause();

  private:
    void Run();
    /// Opens the thread's connection; false (logged) when it cannot.
    bool OpenConnection();
    /// One passive checkpoint, opening the connection first when needed; false when writes
    /// going on kept it from copying the whole log.
    bool CheckpointOnce();

    const std::string path_;
    sqlite3* db_ = nullptr;  // used by the thread only
    std::mutex passMutex_;   // held through each checkpoint pass, and by Pause
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
