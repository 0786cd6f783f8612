#include "src/levels/GameMode.h"

#include <cctype>

#include "src/levels/ModeTable.h"

std::string_view GameModeName(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row ? row->name : "None";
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
    for (const ModeRow& row : ModeTable::Rows())
        if (same(name, row.name)) return row.mode;
    return std::nullopt;
}

std::optional<GameMode> GameModeFromInt(int value) {
    const ModeRow* row = ModeTable::Find(static_cast<GameMode>(value));
    if (!row) return std::nullopt;
    return row->mode;
}
