#pragma once
// Command-line support for the level catalogue: the checks of --validate, and "MODE:N" to a
// level's scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/levels/GameMode.h"

namespace engine {
class Resources;
}

class PrepareLevels;

struct CatalogueReport {
    /// Faults: a list or the build variant that cannot be read, a listed scene that does not
    /// exist, a scene listed twice in one mode, no Normal levels at all.
    std::vector<std::string> faults;
    /// Worth knowing, not wrong: a mode without levels yet, a scene listed in two modes.
    std::vector<std::string> warnings;
    bool ok() const { return faults.empty(); }
};

/// Checks the four level lists and "VersionSetting" under `resources`; each line names the
/// file and, where it applies, the entry.
CatalogueReport CheckLevelCatalogue(engine::Resources& resources);

/// A level of a mode and the scene that holds it.
struct LevelRef {
    GameMode mode = GameMode::Normal;
    int level = 1;
    std::string scene;
};

/// Reads "MODE:N" (mode by enum name in any letter case, N from 1) and finds its scene in
/// `levels`; nullopt with `error` set for a malformed text or a level the mode does not have.
std::optional<LevelRef> ResolveLevelArg(std::string_view arg, const PrepareLevels& levels,
                                        std::string& error);
