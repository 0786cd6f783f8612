/*
 * Reads an amount's saved text as a 32-bit integer through ParseAmountText.
 */
#include "src/economy/ModuleCurrencyInt.h"

#include "src/economy/AmountText.h"

bool ModuleCurrencyInt::TryParse(std::string_view text, std::int32_t& out) const {
    return ParseAmountText(text, out);
}
