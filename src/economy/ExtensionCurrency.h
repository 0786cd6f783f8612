#pragma once
// The display text of an amount: in full with thousands separators below ten million, and
// compact with an SI suffix from there on (12,345,678 -> "12M"). Amounts go through a 32-bit
// float on the way, as the screens have always shown them, so 999,999,999 reads "1,000M".
// The group separator is the comma: the game's texts are English.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class ExtensionCurrency {
  public:
    /// The suffixes by power of a thousand: "", "k", "M", "G", "T", "P", "E", "Z", "Y".
    static constexpr std::array<std::string_view, 9> PrefixSi = {"",  "k", "M", "G", "T",
                                                                 "P", "E", "Z", "Y"};

    /// Below ten million the whole number grouped by three ("9,999,999", "-1,234"); from ten
    /// million on GetSuffixSI.
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string GetSuffixCurrency(T num) {
        return SuffixCurrency(static_cast<float>(num), TypeName<T>());
    }
    /// Up to four digits, grouped, and the suffix of the next smaller unit when the exponent is
    /// a multiple of three ("1,000M", "99G"); "0" for 0 and for amounts below 1e-27. An amount
    /// with no suffix (below 10, negative, 1e28 and above) logs a line and shows in full.
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string GetSuffixSI(T num) {
        return SuffixSI(static_cast<float>(num), TypeName<T>());
    }

    /// `x` rounded to a whole number (halves away from zero) and grouped by three with commas.
    static std::string Grouped(double x);
    /// Every digit of `n`, grouped by three with commas ("-1,234,567"): exact for any 64-bit
    /// amount.
    static std::string GroupedInteger(std::int64_t n);

  private:
    static std::string SuffixCurrency(float x, std::string_view typeName);
    static std::string SuffixSI(float x, std::string_view typeName);

    template <class T>
    static constexpr std::string_view TypeName() {
        if constexpr (std::is_floating_point_v<T>)
            return sizeof(T) == 4 ? "float" : "double";
        else if constexpr (sizeof(T) == 8)
            return std::is_signed_v<T> ? "long" : "ulong";
        else if constexpr (sizeof(T) == 4)
            return std::is_signed_v<T> ? "int" : "uint";
        else
            return "integer";
    }
};
