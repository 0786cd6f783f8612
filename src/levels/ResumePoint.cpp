#include "src/levels/ResumePoint.h"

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
    const int next = mode.LevelProgress() + 1;
    if (last >= 1 && last <= count)
        point.level = last;
    else if (build != VersionBuild::InternalUnlockAll && next <= count)
        point.level = next;
    levels.IsFindScene(point.level, point.mode, point.scene);
    return point;
}
