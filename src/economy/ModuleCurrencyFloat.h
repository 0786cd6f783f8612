#pragma once
// A saved amount held as a 32-bit float, -3.4028235e38 .. 3.4028235e38, for fractional
// amounts (no currency of the game uses one yet).
#include <limits>
#include <string_view>

#include "src/economy/ModuleCurrency.h"

class ModuleCurrencyFloat final : public ModuleCurrency<float> {
  public:
    static constexpr float kMin = -std::numeric_limits<float>::max();
    static constexpr float kMax = std::numeric_limits<float>::max();

    using ModuleCurrency::ModuleCurrency;

    bool TryParse(std::string_view text, float& out) const override;
    float MinValue() const override { return kMin; }
    float MaxValue() const override { return kMax; }
};
