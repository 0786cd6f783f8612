#pragma once
// The checks of UI files (screens and panels under assets/ui/, one object tree each, built by
// the scene loader like a prefab): beyond what the loader reports, the geometry and the
// settings the toolkit cannot draw or touch as meant. Each fault names the file, the object,
// the component and the field.
#include <string>
#include <vector>

namespace engine {

class Resources;
class SceneLoader;
class World;

class UIValidator {
  public:
    /// Faults of the UI objects freshly built into `world` from `file` (before any layout,
    /// which writes the objects' positions); texture paths are looked up in `resources`.
    static std::vector<std::string> Check(const World& world, const Resources& resources,
                                          const std::string& file);
    /// Builds the UI file `file` (a path below the assets root, "ui/pause.json") into a
    /// scratch world without waking it and returns the loader's errors, or else Check's
    /// faults. Empty when the file is sound.
    static std::vector<std::string> CheckFile(SceneLoader& loader, const std::string& file);
};

}  // namespace engine
