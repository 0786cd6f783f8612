#pragma once
// A saved amount held as a 64-bit signed integer over the whole int64 range (coins).
#include <cstdint>
#include <limits>
#include <string_view>

#include "src/economy/ModuleCurrency.h"

class ModuleCurrencyLong final : public ModuleCurrency<std::int64_t> {
  public:
    static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

    using ModuleCurrency::ModuleCurrency;

    bool TryParse(std::string_view text, std::int64_t& out) const override;
    std::int64_t MinValue() const override { return kMin; }
    std::int64_t MaxValue() const override { return kMax; }
};
