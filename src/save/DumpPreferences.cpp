#include "src/save/DumpPreferences.h"

#include <nlohmann/json.hpp>

void DumpPreferences(engine::PreferenceStore& store, std::ostream& out) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : store.Entries()) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, entry.value);
        list.push_back({{"key", entry.key},
                        {"kind", std::string(engine::PrefKindName(entry.Kind()))},
                        {"value", std::move(value)}});
    }
    out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
