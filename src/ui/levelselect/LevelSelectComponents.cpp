/*
 * Adds the component types of the level list, its cards, the mode buttons and the unlock notes to
 * a registry, which has to happen before a scene naming one of them is loaded.
 */
#include "src/ui/levelselect/LevelSelectComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ui/levelselect/UIBtnModeSelect.h"
#include "src/ui/levelselect/UICardLevel.h"
#include "src/ui/levelselect/UILevelList.h"
#include "src/ui/levelselect/UIModeNote.h"
#include "src/ui/levelselect/UIModeSelectLevel.h"
#include "src/ui/levelselect/UIUnlockMode.h"

void RegisterLevelSelectComponents(engine::ComponentRegistry& registry) {
    registry.Register<UICardLevel>();
    registry.Register<UILevelList>();
    registry.Register<UIBtnModeSelect>();
    registry.Register<UIModeSelectLevel>();
    registry.Register<UIModeNote>();
    registry.Register<UIUnlockMode>();
}
