#pragma once
// --grant: amounts added to the saved balances before a run, for testing and trying levels
// ("Coin=1000,Eraser=3"). Only an Internal build variant takes it.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "src/common/SharedTypes.h"

class CurrencyManager;

struct GrantAmount {
    CurrencyType currencyType = CurrencyType::Coin;
    std::int64_t amount = 0;
    bool operator==(const GrantAmount&) const = default;
};

/// Reads "Name=Amount,Name=Amount,...": names are Coin, Eraser, SlowTime, AutoMove, each at
/// most once; amounts are whole numbers (negative ones take away). nullopt with `error`
/// naming the bad part on anything else.
std::optional<std::vector<GrantAmount>> ParseGrant(std::string_view text, std::string& error);

/// Adds each amount to `manager` (saved at once), with a log line each. Refused (false,
/// with a line on `err`, nothing added) unless the build variant is an Internal one.
bool ApplyGrant(const std::vector<GrantAmount>& grant, CurrencyManager& manager, std::ostream& err);
