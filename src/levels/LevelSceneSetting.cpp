/*
 * Turns a JSON asset into the ordered scene names of one mode. Load fetches the document and hands
 * it to FromJson, which checks the shape and stops at the first problem. Both leave the error
 * string untouched on success, so a caller that tests it must pass in an empty one.
 */
#include "src/levels/LevelSceneSetting.h"

#include "engine/core/Resources.h"

bool LevelSceneSetting::FromJson(const nlohmann::json& doc, LevelSceneSetting& out,
                                 std::string& error) {
    out.sceneName.clear();
    if (!doc.is_object()) {
        error = "expected an object with the field 'sceneName'";
        return false;
    }
    auto it = doc.find("sceneName");
    if (it == doc.end()) {
        error = "field 'sceneName': missing";
        return false;
    }
    if (!it->is_array()) {
        error = "field 'sceneName': expected a list of scene names";
        return false;
    }
    // Collected aside and moved into `out` only at the end: a bad third entry (reported as entry
    // 2) leaves the list empty, not holding the first two names.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!v.is_string() || v.get<std::string>().empty()) {
            error = "field 'sceneName' entry " + std::to_string(i) + ": expected a scene name";
            return false;
        }
        names.push_back(v.get<std::string>());
    }
    out.sceneName = std::move(names);
    return true;
}

LevelSceneSetting LevelSceneSetting::Load(engine::Resources* resources, std::string_view path,
                                          std::string& error) {
    LevelSceneSetting setting;
    std::string file = "resources/" + std::string(path) + ".json";
    if (!resources) {
        error = file + ": no assets folder";
        return setting;
    }
    std::string err;
    auto doc = resources->LoadResource(std::string(path), err);
    if (!doc) {
        error = err;
        return setting;
    }
    if (!FromJson(*doc, setting, err)) error = file + " " + err;
    return setting;
}
