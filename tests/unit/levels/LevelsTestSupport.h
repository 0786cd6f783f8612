#pragma once
// Fixtures for the level-flow tests: a throw-away assets folder, a fresh in-memory preference
// store, and captures of the debug log and the run transcript.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "src/common/GameEvents.h"
#include "src/common/GameResources.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/levels/VersionControl.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace levels_test {

/// An assets folder under /tmp, removed at the end. Files are written by relative path.
class TempAssets {
  public:
    void Write(const std::string& rel, const std::string& text) const {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::trunc) << text;
    }
    /// One mode's list asset ("N", "H", "E" or "L") naming `scenes`.
    void WriteList(const std::string& letter, const std::vector<std::string>& scenes) const {
        Write("resources/LevelSetting/" + letter + "_LevelSceneSetting.json",
              nlohmann::json{{"sceneName", scenes}}.dump());
    }
    /// An empty scene file for each name.
    void WriteScenes(const std::vector<std::string>& names) const {
        for (auto& n : names) Write("scenes/" + n + ".json", R"({"objects": []})");
    }
    /// A scene file holding only a gameplay manager for each name (as a level scene has).
    void WriteLevelScenes(const std::vector<std::string>& names) const {
        for (auto& n : names)
            Write("scenes/" + n + ".json",
                  R"({"objects": [{"name": "GamePlayManager",
                                   "components": [{"type": "GamePlayManager"}]}]})");
    }
    void WriteVersion(const std::string& build) const {
        Write("resources/VersionSetting.json", nlohmann::json{{"versionBuild", build}}.dump());
    }
    std::string root() const { return dir_.str(); }

  private:
    test_support::TempDir dir_;
};

/// Names "P01".."Pnn" with the prefix `p`.
inline std::vector<std::string> Names(const std::string& p, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(p + (i < 10 ? "0" : "") + std::to_string(i));
    return out;
}

/// A fresh in-memory store for the test; the level singletons re-read it.
class FreshPrefs {
  public:
    FreshPrefs() : store_(engine::PreferenceStore::OpenInMemory()) {
        engine::PlayerPrefs::Use(store_.get());
        SaveLoadLevel::Instance().Reload();
    }
    ~FreshPrefs() { engine::PlayerPrefs::Use(nullptr); }
    engine::PreferenceStore& store() { return *store_; }

  private:
    std::unique_ptr<engine::PreferenceStore> store_;
};

/// Points the catalogue and the build variant at `assets` for the test.
class UseAssets {
  public:
    explicit UseAssets(const TempAssets& assets) : res_(assets.root()) {
        GameResources::Use(&res_);
        PrepareLevels::Instance().Load(&res_);
        VersionControl::Instance().Load(&res_);
    }
    ~UseAssets() {
        GameResources::Use(nullptr);
        PrepareLevels::Instance().Load(nullptr);
        VersionControl::Instance().Load(nullptr);
    }
    engine::Resources& resources() { return res_; }

  private:
    engine::Resources res_;
};

using test_support::LogCapture;

/// Transcript events while alive.
class EventCapture {
  public:
    std::vector<nlohmann::json> events;

  private:
    engine::Connection listening_ =
        GameEvents::Listen([this](const nlohmann::json& e) { events.push_back(e); });
};

}  // namespace levels_test
