#pragma once
// Work handed to the main thread from any thread (device and service callbacks arrive on
// threads of their own): the world runs it at the start of its next frame, in posting order.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    /// Queues `fn` (taken over) to run on the main thread at the start of the next frame.
    /// Thread-safe; the queue must outlive the threads that post to it.
    void Post(std::function<void()> fn);
    /// Runs, in posting order, everything posted before the call; work posted while it runs
    /// waits for the next call. Main thread only (the world calls it). Returns how many ran.
    std::size_t Drain();
    /// Work waiting to run. Thread-safe.
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
