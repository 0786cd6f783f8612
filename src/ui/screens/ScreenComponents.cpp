/*
 * Adds six component types to the given registry, among them the loot icon and the fade cover. A
 * new screen component for UI files needs its own Register line here.
 */
#include "src/ui/screens/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ui/screens/CustomButton.h"
#include "src/ui/screens/ResultLootIcon.h"
#include "src/ui/screens/UIFadeScreen.h"
#include "src/ui/screens/UIGameManager.h"
#include "src/ui/screens/UIGameplayResult.h"
#include "src/ui/screens/UIPanel.h"

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIGameManager>();
    registry.Register<UIPanel>();
    registry.Register<UIGameplayResult>();
    registry.Register<ResultLootIcon>();
    registry.Register<CustomButton>();
    registry.Register<UIFadeScreen>();
}
