#pragma once
// Stop requests from the system (SIGTERM from `timeout` or a service manager, SIGINT from
// Ctrl-C) in every mode, windowed or headless: the runtime's next frame sees the request and
// asks to quit, so the run ends along its usual path (the store flushed and closed) and the
// program exits with ExitStatus().
namespace engine {

class StopSignals {
  public:
    /// Catches SIGTERM and SIGINT for the whole process from now on. The first one is kept for
    /// Received(); a second one ends the process at once (the default action), so a run that
    /// does not stop can still be stopped.
    static void Install();
    /// The number of the first stop signal caught, or 0. Thread-safe.
    static int Received();
    /// The exit status of a run ended by `signal`: 128 + its number, as shells report it.
    static int ExitStatus(int signal) { return 128 + signal; }
    /// "SIGTERM" or "SIGINT", for log lines.
    static const char* Name(int signal);
};

}  // namespace engine
