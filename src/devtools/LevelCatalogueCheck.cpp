/*
 * Checks the level lists against the scene files, and turns a command-line level into its scene.
 * The check walks the mode table, loads each mode's list and looks up every listed scene,
 * searching its objects and their prefabs for a GamePlayManager. Problems are collected as lines,
 * so one bad list or entry does not stop the rest from being checked. The argument reader works
 * apart from this, on level lists the caller has already prepared.
 */
#include "src/devtools/LevelCatalogueCheck.h"

#include <charconv>
#include <map>

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "src/levels/LevelSceneSetting.h"
#include "src/levels/ModeTable.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/VersionControl.h"

namespace {

/// Whether the object description (or a prefab it instantiates) carries a component `type`.
bool Carries(engine::Resources& resources, const nlohmann::json& obj, const std::string& type,
             int depth) {
    // The root object is depth 0, and each step into a child or prefab adds one, so depths 0 to 8
    // are searched. The limit also ends the search when a prefab leads back to itself.
    if (!obj.is_object() || depth > 8) return false;
    if (auto c = obj.find("components"); c != obj.end() && c->is_array())
        for (const auto& comp : *c)
            if (engine::TextOr(comp, "type", "") == type) return true;
    if (auto ch = obj.find("children"); ch != obj.end() && ch->is_array())
        for (const auto& child : *ch)
            if (Carries(resources, child, type, depth + 1)) return true;
    if (auto p = obj.find("prefab"); p != obj.end() && p->is_string()) {
        std::string err;
        // A prefab that cannot be loaded counts as not carrying the component; its error text is
        // dropped here.
        if (auto prefab = resources.Document("prefabs/" + p->get<std::string>() + ".json", err))
            return Carries(resources, *prefab, type, depth + 1);
    }
    return false;
}

/// Whether a root object of the scene file `file` carries a component `type`.
bool SceneCarries(engine::Resources& resources, const std::string& file, const std::string& type) {
    // The cached documents themselves: every level is looked through, most of them share
    // prefabs, and a copy of each would cost more than the look.
    std::string err;
    auto doc = resources.Document(file, err);
    // Unreadable documents and those without an object list answer false, just like a scene that
    // lacks the component.
    if (!doc || !doc->is_object()) return false;
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) return false;
    for (const auto& obj : *objects)
        if (Carries(resources, obj, type, 0)) return true;
    return false;
}

}  // namespace

CatalogueReport CheckLevelCatalogue(engine::Resources& resources) {
    CatalogueReport report;
    // Kept across all modes to find scenes shared between them, whereas `seen` below starts empty
    // for each mode.
    std::map<std::string, GameMode> firstMode;
    for (const ModeRow& row : ModeTable::Rows()) {
        std::string file = "resources/" + std::string(row.listPath) + ".json";
        std::string err;
        LevelSceneSetting list = LevelSceneSetting::Load(&resources, row.listPath, err);
        if (!err.empty()) {
            report.faults.push_back(err);
            continue;
        }
        const auto& scenes = list.GetScenes();
        if (scenes.empty()) {
            std::string line = file + ": mode " + std::string(row.name) + " has no levels";
            // A mode that is always open must have something to play.
            (row.AlwaysOpen() ? report.faults : report.warnings).push_back(line);
        }
        std::map<std::string, std::size_t> seen;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string& name = scenes[i];
            std::string where = file + " field 'sceneName' entry " + std::to_string(i) +
                                " (level " + std::to_string(i + 1) + ")";
            std::string clash;
            // The order of the tests matters: a missing name is reported first, then a name that
            // gives no single path, with `clash` as the reason, and only a scene with a path is
            // searched.
            const std::string path = resources.ScenePath(name, clash);
            if (!resources.SceneNameExists(name))
                report.faults.push_back(where + ": scene '" + name + "' does not exist");
            else if (path.empty())
                report.faults.push_back(where + ": " + clash);
            else if (!SceneCarries(resources, path, "GamePlayManager"))
                report.warnings.push_back(
                    path +
                    ": no GamePlayManager; the level starts without the persistent "
                    "objects, the camera fit, the unlock check or saved progress");
            // The first position stays in `seen`: a scene at entries 0, 2 and 4 is reported for
            // levels 3 and 5, both times as already level 1.
            if (auto it = seen.find(name); it != seen.end()) {
                report.faults.push_back(where + ": scene '" + name + "' is already level " +
                                        std::to_string(it->second + 1) +
                                        "; both count as the later level");
                // A repeat within one mode skips the check across modes, which its first entry has
                // already been through.
                continue;
            }
            seen.emplace(name, i);
            // emplace leaves an existing entry alone, so the warning names the mode whose row came
            // first in the table.
            auto [it, fresh] = firstMode.emplace(name, row.mode);
            if (!fresh)
                report.warnings.push_back(where + ": scene '" + name + "' is also listed in " +
                                          std::string(GameModeName(it->second)) +
                                          ", which it counts as");
        }
    }
    std::string err;
    std::string file = "resources/" + std::string(VersionSetting::kResourcePath) + ".json";
    if (auto doc = resources.LoadResource(std::string(VersionSetting::kResourcePath), err)) {
        // Filled only to learn whether the document parses; the values are not used.
        VersionSetting setting;
        if (!VersionSetting::FromJson(*doc, setting, err))
            report.faults.push_back(file + " " + err);
    } else {
        report.faults.push_back(err + " (the game runs as a Production build)");
    }
    return report;
}

std::optional<LevelRef> ResolveLevelArg(std::string_view arg, const PrepareLevels& levels,
                                        std::string& error) {
    // Splits at the first colon; with "Normal:1:2" the number part is "1:2", which the whole-text
    // test below rejects.
    auto colon = arg.find(':');
    if (colon == std::string_view::npos) {
        error = "'" + std::string(arg) + "': expected MODE:N, for example Normal:1";
        return std::nullopt;
    }
    auto mode = ParseGameMode(arg.substr(0, colon));
    if (!mode) {
        error = "'" + std::string(arg) + "': unknown mode '" + std::string(arg.substr(0, colon)) +
                "' (Normal, Hard, Expert or LargeMap)";
        return std::nullopt;
    }
    std::string_view num = arg.substr(colon + 1);
    int level = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), level);
    // All of the text must be consumed: "3x" stops at the x, an overflowing number sets `ec`, and
    // "0" or "-2" parse but fall below 1.
    if (ec != std::errc() || end != num.data() + num.size() || num.empty() || level < 1) {
        error = "'" + std::string(arg) + "': the level must be a whole number from 1";
        return std::nullopt;
    }
    LevelRef ref{*mode, level, {}};
    // The lookup writes the scene name straight into `ref`, which is returned only when it
    // succeeds; otherwise the mode's level count goes into the message, so 12 levels read "has
    // levels 1 to 12".
    if (!levels.IsFindScene(level, *mode, ref.scene)) {
        std::size_t count = levels.GetLevels(*mode).size();
        error = "'" + std::string(arg) + "': " + std::string(GameModeName(*mode)) +
                (count == 0 ? " has no levels" : " has levels 1 to " + std::to_string(count));
        return std::nullopt;
    }
    return ref;
}
