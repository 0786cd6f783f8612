#include "src/economy/ExtensionCurrency.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "src/common/JDebug.h"

namespace {

/// Compact display starts at ten million.
constexpr float kSiThreshold = 10000000.f;
/// log10 at or below this shows as "0".
constexpr int kSmallestMagnitude = -28;

}  // namespace

std::string ExtensionCurrency::Grouped(double x) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
    // %.0f rounds halves to even; round first so halves go away from zero.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(std::round(x)));
    const std::string whole(digits);
    std::string out;
    if (std::round(x) < 0) out += '-';
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

std::string ExtensionCurrency::GroupedInteger(std::int64_t n) {
    const std::string whole = std::to_string(n);
    const std::size_t sign = n < 0 ? 1 : 0;
    const std::size_t digits = whole.size() - sign;
    std::string out = whole.substr(0, sign);
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += whole[sign + i];
    }
    return out;
}

std::string ExtensionCurrency::SuffixCurrency(float x, std::string_view typeName) {
    if (x >= kSiThreshold) return SuffixSI(x, typeName);
    return Grouped(x);
}

std::string ExtensionCurrency::SuffixSI(float x, std::string_view typeName) {
    if (x == 0.f) return "0";
    const double logarithm = std::log10(static_cast<double>(x));
    // Negative amounts (a NaN logarithm) and an infinite amount have no magnitude to scale
    // by; they fall through to the full text.
    if (std::isfinite(logarithm)) {
        const int m0 = static_cast<int>(logarithm);
        if (m0 <= kSmallestMagnitude) return "0";
        // Keep up to four digits: an exponent that is a multiple of three shows in the next
        // smaller unit (1,000M rather than 1G).
        const int m = m0 % 3 <= 0 ? m0 - 3 : m0;
        const int i = m / 3;
        if (i >= 0 && i < static_cast<int>(PrefixSi.size())) {
            const float scaled = x / static_cast<float>(std::pow(10.0, 3 * i));
            return Grouped(scaled) + std::string(PrefixSi[i]);
        }
    }
    char amount[64];
    auto written = std::to_chars(amount, amount + sizeof amount, x);
    JDebug::SetMessage(std::string(typeName) + " , " + std::string(amount, written.ptr) +
                       " error , no SI suffix for this amount");
    return Grouped(x);
}
