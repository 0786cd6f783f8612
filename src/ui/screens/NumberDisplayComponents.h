#pragma once
// Registers the number displays for UI files.
namespace engine {
class ComponentRegistry;
}

/// Adds UISubscribeCurrencyInt, UISubscribeCurrencyLong and NumberChange.
void RegisterNumberDisplayComponents(engine::ComponentRegistry& registry);
