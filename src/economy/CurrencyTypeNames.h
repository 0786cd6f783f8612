#pragma once
// The names of CurrencyType as authored in data files, typed on the command line and written
// to logs.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "src/common/SharedTypes.h"

inline constexpr engine::EnumName kCurrencyTypeNames[] = {
    {"Coin", 0}, {"Eraser", 1}, {"SlowTime", 2}, {"AutoMove", 3}, {"HandSkin", 4}};

/// The enumerator's name ("Coin"); its number as text for a value outside the enumeration.
std::string CurrencyTypeName(CurrencyType type);
/// The type named `name` (exact spelling, as in kCurrencyTypeNames); nullopt otherwise.
std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name);
