#pragma once
// The game on top of the engine runtime: its components and data, and what a run does with
// the command line (a window to play in, a scripted or automatic headless run, checks).
#include "engine/runtime/Runtime.h"
#include "src/shell/CommandLine.h"

/// Registers every component type of the game and points the game's catalogues (levels,
/// build variant, saved progress) at the runtime's assets and store.
void InstallGame(engine::Runtime& runtime);
/// Lets go of the runtime's assets again (before the runtime goes, when it goes first).
void UninstallGame();
/// Runs what the options ask for on an initialised runtime; the process exit status.
int RunGame(engine::Runtime& runtime, const Options& options);
