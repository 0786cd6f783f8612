/*
 * Finds the screens or services installed in a world, else one shared do-nothing instance, so
 * callers need no null check.
 */
#include "src/levels/seams/LevelScreens.h"
#include "src/levels/seams/LevelServices.h"

LevelScreens& LevelScreens::Of(const engine::World& world) {
    static LevelScreens inert;
    auto* s = world.Service<LevelScreens>();
    return s ? *s : inert;
}

LevelServices& LevelServices::Of(const engine::World& world) {
    static LevelServices inert;
    auto* s = world.Service<LevelServices>();
    return s ? *s : inert;
}
