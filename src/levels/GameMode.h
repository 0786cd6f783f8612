#pragma once
// The four modes of levels: names and stored numbers. The enumeration is a shared type;
// the numbers are saved ("Mode_Last_Play"), so they never change.
#include <array>
#include <optional>
#include <string_view>

#include "src/common/SharedTypes.h"

/// The modes that have levels, in unlock order.
inline constexpr std::array<GameMode, 4> kPlayableModes = {GameMode::Normal, GameMode::Hard,
                                                           GameMode::Expert, GameMode::LargeMap};

/// The enum name ("Normal", "LargeMap", "None").
std::string_view GameModeName(GameMode mode);
/// The mode named `name` (enum name, any letter case); nullopt for anything else.
std::optional<GameMode> ParseGameMode(std::string_view name);
/// The mode stored as `value`; nullopt outside Normal..LargeMap.
std::optional<GameMode> GameModeFromInt(int value);
