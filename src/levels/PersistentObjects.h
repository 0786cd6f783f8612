#pragma once
// The objects every scene relies on and that survive scene loads: the holder "DDOL" (the level
// flow, the camera fitter, the mode-unlock manager), the sound controller "Sound Control" and
// the main canvas "Main Canvas" (the HUD and result screen, serving the menu and the levels).
// A scene that finds one missing (started straight into a level, say) makes it from its
// template. Assets without the canvas's file (a test's) run without screens.
#include <string_view>

namespace engine {
class World;
}

class PersistentObjects {
  public:
    static constexpr std::string_view kHolderResource = "DDOL";
    static constexpr std::string_view kSoundResource = "Sound Control";
    /// The main canvas's UI file and the name of the object it makes.
    static constexpr std::string_view kScreenFile = "ui/MainCanvas.json";
    static constexpr std::string_view kScreenName = "Main Canvas";

    /// Makes whichever of the three is missing in `world` and keeps it across scene loads.
    /// Returns true when the holder was made by this call. A template that cannot be made is
    /// logged and left out.
    static bool Ensure(engine::World& world);
    /// The holder exists in `world`.
    static bool HasHolder(const engine::World& world);
    /// The sound controller exists in `world`.
    static bool HasSoundControl(const engine::World& world);
    /// The main canvas exists in `world`.
    static bool HasScreen(const engine::World& world);
};
