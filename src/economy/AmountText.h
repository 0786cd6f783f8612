#pragma once
// Reading a saved amount's text: exactly what std::to_chars writes for the type (optional
// minus sign, decimal digits; for floats also a fraction and an exponent), all of the text,
// within the type's range. Anything else (empty, letters, spaces, overflow, inf, nan) is not
// an amount.
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <type_traits>

template <class T>
bool ParseAmountText(std::string_view text, T& out) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    T value{};
    const char* end = text.data() + text.size();
    std::from_chars_result r;
    if constexpr (std::is_integral_v<T>)
        r = std::from_chars(text.data(), end, value, 10);
    else
        r = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}
