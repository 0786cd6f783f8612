#pragma once
// The assets that the game's plain singletons (level catalogue, build variant, item catalogue)
// load from when they are first used. The app hands over its Resources once at start-up; until
// then there are none and those singletons start with their documented defaults.
namespace engine {
class Resources;
}

class GameResources {
  public:
    /// Makes `resources` the current asset source; not owned, must outlive its use.
    static void Use(engine::Resources* resources);
    /// The current asset source, or null when none was given.
    static engine::Resources* Current();
};
