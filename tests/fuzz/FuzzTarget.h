#pragma once
// One fuzz target: a loader fed arbitrary bytes. Each target file defines kFuzzTarget; the
// driver (FuzzDriver.cpp) replays files through it or mutates its seeds. A target must never
// crash, hang or leak an exception, whatever the bytes: every fault is the loader's own error.
#include <string_view>

struct FuzzTarget {
    /// "scene", "prefab", ... (names the crash files).
    const char* name;
    /// Runs once before the first input (a headless game, a copy of the assets...).
    void (*init)();
    /// Feeds one input to the loader and whatever plays what it loaded.
    void (*run)(std::string_view input);
    /// Files and folders of seeds, ';'-separated, relative to the source tree (the shipped
    /// assets the loader reads); tests/fuzz/regressions/<name> is always added.
    const char* seeds;
};

extern const FuzzTarget kFuzzTarget;
