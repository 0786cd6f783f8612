#include "engine/runtime/StopSignals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

// Written by the handler, so it must be lock-free to be safe there.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) {
    int none = 0;
    gReceived.compare_exchange_strong(none, signal);
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the second signal finds the default action again and ends the process.
    // SA_RESTART: a write to the store in progress is not cut short by the first.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int StopSignals::Received() {
    return gReceived.load();
}

const char* StopSignals::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace engine
