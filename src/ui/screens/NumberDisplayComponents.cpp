/*
 * Adds the two currency displays and the animated counter to the given registry, one call per
 * type, for use in UI files.
 */
#include "src/ui/screens/NumberDisplayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/ui/screens/NumberChange.h"
#include "src/ui/screens/UISubscribeCurrencyInt.h"
#include "src/ui/screens/UISubscribeCurrencyLong.h"

void RegisterNumberDisplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<UISubscribeCurrencyInt>();
    registry.Register<UISubscribeCurrencyLong>();
    registry.Register<NumberChange>();
}
