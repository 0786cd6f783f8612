/*
 * Goes from store entries to a JSON array and then to indented text.
 */
#include "src/save/DumpPreferences.h"

nlohmann::json DumpPreferences(engine::PreferenceStore& store) {
    // Starting from array() makes an empty store print as [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : store.Entries()) {
        nlohmann::json value;
        // Assigning the held type itself keeps numbers as JSON numbers.
        std::visit([&](const auto& v) { value = v; }, entry.value);
        list.push_back({{"key", entry.key},
                        {"kind", std::string(engine::PrefKindName(entry.Kind()))},
                        {"value", std::move(value)}});
    }
    return list;
}

std::string DumpText(const nlohmann::json& dump) {
    return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}
