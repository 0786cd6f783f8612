#pragma once
// Scene changes in the run transcript (--input / --autoplay): one "scene_loaded" event per
// scene that replaced the previous one, with its mode and level when it is a level.
#include "engine/core/Signal.h"

namespace engine {
class World;
}

/// Reports every scene load of `world` through GameEvents while the connection lives.
[[nodiscard]] engine::Connection ConnectLevelTranscript(engine::World& world);
