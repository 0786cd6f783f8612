/*
 * Gathers the item catalogue's own faults, then builds each item's icon prefab and appends the
 * loader's errors after them.
 */
#include "src/devtools/ItemResourcesCheck.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "src/economy/LoadItemResources.h"

std::vector<std::string> CheckItemResources(engine::SceneLoader& loader) {
    const LoadItemResources catalogue(&loader.resources());
    std::vector<std::string> faults = catalogue.Faults();
    for (const DataCurrency& item : catalogue.Currencies()) {
        if (item.icon.empty()) continue;
        // A fresh world for each icon keeps objects of one prefab out of the next build.
        engine::World scratch;
        std::vector<std::string> errors;
        loader.Instantiate(scratch, "prefabs/" + item.icon + ".json", nullptr, errors);
        faults.insert(faults.end(), errors.begin(), errors.end());
    }
    return faults;
}
