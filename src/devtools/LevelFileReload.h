#pragma once
// F5 in a window: the level file being played is read again and restarted, the window kept.
// A file that no longer loads keeps the level being played; its error goes to the log and
// onto the screen (a panel over the level, gone with the next load that works).
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "src/common/SharedTypes.h"

namespace engine {
class Runtime;
}

class LevelFileReload : public engine::System {
  public:
    /// Reloads `file` (a path on disk) in `mode` (default: the mode its name declares).
    LevelFileReload(engine::Runtime& runtime, std::string file, std::optional<GameMode> mode);
    ~LevelFileReload() override;
    /// Reloads on F5.
    void Frame() override;
    /// Reads the file again and restarts it; false (the old level kept, the error shown and
    /// logged) when it does not load.
    bool Reload();
    /// The error on screen, or "" when there is none.
    const std::string& shownError() const { return shown_; }

    /// The error panel's name in the scene.
    static constexpr const char* PANEL_NAME = "LevelFileError";

  private:
    void ShowError(const std::string& error);

    engine::Runtime& runtime_;
    std::string file_;
    std::optional<GameMode> mode_;
    std::string shown_;
};
