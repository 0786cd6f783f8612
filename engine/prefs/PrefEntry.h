#pragma once
// One entry of the preference store: a case-sensitive key holding an int, a float or a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// The three native kinds; the numbers are the ones stored in the file.
enum class PrefKind : int { Int = 0, Float = 1, String = 2 };

/// A stored value; the variant index equals the PrefKind number.
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
    PrefKind Kind() const { return static_cast<PrefKind>(value.index()); }
};

/// "int", "float" or "string".
std::string_view PrefKindName(PrefKind kind);

}  // namespace engine
