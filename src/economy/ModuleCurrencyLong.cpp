/*
 * Reads an amount's saved text as a 64-bit integer through ParseAmountText.
 */
#include "src/economy/ModuleCurrencyLong.h"

#include "src/economy/AmountText.h"

bool ModuleCurrencyLong::TryParse(std::string_view text, std::int64_t& out) const {
    return ParseAmountText(text, out);
}
