/*
 * Gives ModuleCurrency its parser and limits for a 32-bit amount. The base class does the saving
 * and the telling, and calls these overrides to read the text and cap sums: 2147483647 + 1 stays
 * 2147483647.
 */
#pragma once
// A saved amount held as a 32-bit signed integer, -2147483648 .. 2147483647 (booster stocks).
#include <cstdint>
#include <limits>
#include <string_view>

#include "src/economy/ModuleCurrency.h"

class ModuleCurrencyInt final : public ModuleCurrency<std::int32_t> {
  public:
    static constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

    using ModuleCurrency::ModuleCurrency;

    bool TryParse(std::string_view text, std::int32_t& out) const override;
    std::int32_t MinValue() const override { return kMin; }
    std::int32_t MaxValue() const override { return kMax; }
};
