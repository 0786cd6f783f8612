/*
 * Combines the saved progress with the level catalogue to choose the mode, level and scene to
 * open.
 */
#include "src/levels/ResumePoint.h"

#include <algorithm>

#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"

std::optional<ResumePoint> FindResumePoint(const PrepareLevels& levels, const SaveLoadLevel& saved,
                                           VersionBuild build) {
    ResumePoint point;
    point.mode = saved.ModeLastPlay();
    if (levels.GetLevels(point.mode).empty()) point.mode = GameMode::Normal;
    const int count = static_cast<int>(levels.GetLevels(point.mode).size());
    if (count == 0) return std::nullopt;
    const SaveLoadLevel::SaveMode& mode = saved.Mode(point.mode);
    const int last = mode.LevelLastPlay();
    const int won = mode.LevelProgress();
    // With 30 levels and no usable last level, 12 won gives level 13; 30 won keeps the default
    // level 1.
    if (last >= 1 && last <= count)
        point.level = last;
    else if (build != VersionBuild::InternalUnlockAll && won < count)
        point.level = std::max(won, 0) + 1;
    // The level lies within 1 to count by now, so the lookup succeeds and its result is not
    // needed.
    levels.IsFindScene(point.level, point.mode, point.scene);
    return point;
}
