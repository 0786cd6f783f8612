#pragma once
// The modes of levels by name and by stored number. The enumeration is a shared type; the
// numbers are saved ("Mode_Last_Play"), so they never change; the rows are in ModeTable.
#include <optional>
#include <string_view>

#include "src/common/SharedTypes.h"

/// The enum name ("Normal", "LargeMap", "None").
std::string_view GameModeName(GameMode mode);
/// The mode named `name` (enum name, any letter case); nullopt for anything else.
std::optional<GameMode> ParseGameMode(std::string_view name);
/// The mode stored as `value`; nullopt outside Normal..LargeMap.
std::optional<GameMode> GameModeFromInt(int value);
