/*
 * Compile-time constants whose text is the stored key, so changing one orphans the amount saved
 * under it.
 */
#pragma once
// Keys of the saved currency amounts.
#include <string_view>

class KeySave {
  public:
    static constexpr std::string_view KEY_COIN = "Coin";
    static constexpr std::string_view KEY_HINT_ITEM = "Hint";
    static constexpr std::string_view KEY_COMPASS_ITEM = "Compass";
    static constexpr std::string_view KEY_HOURGLASS_ITEM = "HourGlass";
};
