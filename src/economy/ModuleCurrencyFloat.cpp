/*
 * Reads an amount's saved text as a float through ParseAmountText.
 */
#include "src/economy/ModuleCurrencyFloat.h"

#include "src/economy/AmountText.h"

bool ModuleCurrencyFloat::TryParse(std::string_view text, float& out) const {
    return ParseAmountText(text, out);
}
