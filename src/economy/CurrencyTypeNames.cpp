/*
 * Translates between CurrencyType and its name by scanning one shared table, so both directions
 * agree.
 */
#include "src/economy/CurrencyTypeNames.h"

#include <string>

std::string CurrencyTypeName(CurrencyType type) {
    for (const auto& [name, value] : kCurrencyTypeNames)
        if (value == static_cast<int>(type)) return name;
    return std::to_string(static_cast<int>(type));
}

std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name) {
    // The number text CurrencyTypeName gives for unknown values does not convert back.
    for (const auto& [n, value] : kCurrencyTypeNames)
        if (name == n) return static_cast<CurrencyType>(value);
    return std::nullopt;
}
