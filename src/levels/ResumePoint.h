#pragma once
// Where the player left off: the mode played last and the level its list shows as current.
// A plain start opens it until the level list is there to pick from.
#include <optional>
#include <string>

#include "src/levels/GameMode.h"
#include "src/levels/VersionControl.h"

class PrepareLevels;
class SaveLoadLevel;

struct ResumePoint {
    GameMode mode = GameMode::Normal;
    /// From 1.
    int level = 1;
    std::string scene;
};

/// The mode played last (Normal when its list is empty) and its current level, picked as the
/// level list picks its current card: the last level played when the list has it, else the
/// level to play next (one past the progress; there is none in an unlock-all build), else
/// level 1. nullopt when not even Normal has a level. Reads only; nothing is saved.
std::optional<ResumePoint> FindResumePoint(const PrepareLevels& levels, const SaveLoadLevel& saved,
                                           VersionBuild build);
