/*
 * Loads the build variant from a JSON asset and takes it whole or not at all. Load resets the
 * setting, fetches the document and passes it to VersionSetting::FromJson, which fills a local
 * copy and hands it over once the known fields have passed. A rejected document leaves the
 * Production defaults, and the reason is kept in loadError_ and logged as a warning.
 */
#include "src/levels/VersionControl.h"

#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "src/common/GameResources.h"
#include "src/common/JDebug.h"

std::string_view VersionBuildName(VersionBuild build) {
    switch (build) {
        case VersionBuild::Internal:
            return "Internal";
        case VersionBuild::InternalUnlockAll:
            return "InternalUnlockAll";
        case VersionBuild::Production:
            break;
    }
    return "Production";
}

bool VersionSetting::FromJson(const nlohmann::json& doc, VersionSetting& out, std::string& error) {
    // Reset first, so that each early return below leaves the defaults and not the caller's
    // earlier values.
    out = VersionSetting{};
    if (!doc.is_object()) {
        error = "expected an object";
        return false;
    }
    VersionSetting read;
    if (auto it = doc.find("versionBuild"); it != doc.end()) {
        bool found = false;
        for (VersionBuild b :
             {VersionBuild::Production, VersionBuild::Internal, VersionBuild::InternalUnlockAll}) {
            // Either the exact name or the enum's number is accepted: "Internal" and 1 both match,
            // while "internal", 1.0 and 3 do not.
            if ((it->is_string() && it->get<std::string>() == VersionBuildName(b)) ||
                (it->is_number_integer() && it->get<int>() == static_cast<int>(b))) {
                read.versionBuild = b;
                found = true;
            }
        }
        if (!found) {
            error =
                "field 'versionBuild': expected Production, Internal or InternalUnlockAll, got " +
                engine::JsonBrief(*it);
            return false;
        }
    }
    // The pointers lead into `read`, so a bad isFreeCurrency also discards an isConsole already
    // taken.
    for (auto [name, flag] : {std::pair{"isConsole", &read.isConsole},
                              std::pair{"isFreeCurrency", &read.isFreeCurrency}}) {
        auto it = doc.find(name);
        if (it == doc.end()) continue;
        if (!it->is_boolean()) {
            error = std::string("field '") + name + "': expected true or false, got " +
                    engine::JsonBrief(*it);
            return false;
        }
        *flag = it->get<bool>();
    }
    out = read;
    return true;
}

VersionControl::VersionControl() : VersionControl(GameResources::Current()) {}

VersionControl::VersionControl(engine::Resources* resources) {
    Load(resources);
}

void VersionControl::Load(engine::Resources* resources) {
    setting_ = VersionSetting{};
    // This text decides at the end whether to warn; one left from an earlier Load would report a
    // good asset as broken.
    loadError_.clear();
    std::string file = "resources/" + std::string(VersionSetting::kResourcePath) + ".json";
    if (!resources) {
        loadError_ = file + ": no assets folder";
    } else if (auto doc = resources->LoadResource(std::string(VersionSetting::kResourcePath),
                                                  loadError_)) {
        std::string err;
        if (!VersionSetting::FromJson(*doc, setting_, err)) loadError_ = file + " " + err;
    }
    if (!loadError_.empty()) JDebug::SetWarningMessage("Build variant Production: " + loadError_);
}
