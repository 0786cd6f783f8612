/*
 * Adds the concrete controller and animation types to the given registry, one Register call per
 * type; a further type needs its own call.
 */
#include "src/ui/panels/PanelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ui/panels/UIFadePanel.h"
#include "src/ui/panels/UIPanelCtrlBase.h"
#include "src/ui/panels/UIScalePanel.h"
#include "src/ui/panels/UISlidePanel.h"

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIPanelCtrlBase>();
    registry.Register<UIFadePanel>();
    registry.Register<UIScalePanel>();
    registry.Register<UISlidePanel>();
}
