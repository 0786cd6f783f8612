/*
 * Converts colours between "#RRGGBB" or "#RRGGBBAA" text, float channels and one packed integer
 * with red in the top byte and alpha in the lowest.
 */
#include <cstdlib>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {

bool Color::FromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    for (size_t i = 1; i <= n; ++i) {
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    unsigned long v = std::strtoul(text + 1, nullptr, 16);
    // Six digits carry no alpha, so full opacity is appended: #102030 becomes 0x102030FF and both
    // lengths unpack alike.
    if (n == 6) v = (v << 8) | 0xFF;
    out = {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
           (v & 0xFF) / 255.f};
    return true;
}

std::uint32_t Color::ToRGBA32() const {
    auto q = [](float f) { return static_cast<std::uint32_t>(std::lround(Clamp01(f) * 255.f)); };
    return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
}

}  // namespace engine
