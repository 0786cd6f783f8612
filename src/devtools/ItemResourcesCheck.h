#pragma once
// The item catalogue's part of --validate.
#include <string>
#include <vector>

namespace engine {
class SceneLoader;
}

/// The faults of "ItemResources" (as LoadItemResources reports them) and of every icon prefab
/// it names that does not build with `loader`'s components; each line names the file and the
/// entry or object.
std::vector<std::string> CheckItemResources(engine::SceneLoader& loader);
