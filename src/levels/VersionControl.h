#pragma once
// The build variant, read from the data asset "VersionSetting":
// {"versionBuild": "Production" | "Internal" | "InternalUnlockAll", "isConsole": bool,
//  "isFreeCurrency": bool}. A missing or broken asset means a Production build.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "src/common/Singletons.h"

namespace engine {
class Resources;
}

enum class VersionBuild { Production = 0, Internal = 1, InternalUnlockAll = 2 };

/// The asset's content.
struct VersionSetting {
    static constexpr std::string_view kResourcePath = "VersionSetting";
    VersionBuild versionBuild = VersionBuild::Production;
    bool isConsole = false;
    bool isFreeCurrency = false;

    /// Reads the asset document; false with `error` naming the field (and `out` left at the
    /// Production defaults) on a wrong shape. Missing fields keep their defaults.
    static bool FromJson(const nlohmann::json& doc, VersionSetting& out, std::string& error);
};

std::string_view VersionBuildName(VersionBuild build);

class VersionControl : public SingletonGeneric<VersionControl> {
  public:
    /// Reads the variant from `resources` (null: Production). Instance() uses GameResources.
    explicit VersionControl(engine::Resources* resources);
    /// Reads the asset again (after the assets folder changed).
    void Load(engine::Resources* resources);

    VersionBuild CurrentBuild() const { return setting_.versionBuild; }
    /// The development console is wanted (never in a Production build).
    bool IsConsole() const { return IsNonProduction() && setting_.isConsole; }
    /// Currencies are free (never in a Production build).
    bool IsFreeCurrency() const { return IsNonProduction() && setting_.isFreeCurrency; }
    /// Why the asset was not used at the last load (empty when it was).
    const std::string& loadError() const { return loadError_; }

  private:
    friend class SingletonGeneric<VersionControl>;
    VersionControl();
    bool IsNonProduction() const { return setting_.versionBuild != VersionBuild::Production; }

    VersionSetting setting_;
    std::string loadError_;
};
