#include "src/levels/GameMode.h"

#include <cctype>

std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return "Normal";
        case GameMode::Hard:
            return "Hard";
        case GameMode::Expert:
            return "Expert";
        case GameMode::LargeMap:
            return "LargeMap";
        case GameMode::None:
            break;
    }
    return "None";
}

std::optional<GameMode> ParseGameMode(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (GameMode m : kPlayableModes)
        if (same(name, GameModeName(m))) return m;
    return std::nullopt;
}

std::optional<GameMode> GameModeFromInt(int value) {
    if (value < static_cast<int>(GameMode::Normal) || value > static_cast<int>(GameMode::LargeMap))
        return std::nullopt;
    return static_cast<GameMode>(value);
}
