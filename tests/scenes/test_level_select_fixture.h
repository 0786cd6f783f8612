// The shipped game headless on its start scene "Main": the level list and the mode buttons on
// the real screens, with the mode lists replaced when a test needs lists of its own length
// (the scenes stay the shipped ones), saved progress set through the level store, and taps,
// drags and the clock driven by hand.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/PrepareLevels.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/ui/levelselect/UIBtnModeSelect.h"
#include "src/ui/levelselect/UICardLevel.h"
#include "src/ui/levelselect/UILevelList.h"
#include "src/ui/levelselect/UIModeSelectLevel.h"
#include "tests/scenes/test_screens_fixture.h"
#include "tests/support/TempDir.h"

class LevelSelectRun : public ScreensRun {
  public:
    /// `n` level names for a list, taken round the shipped Normal scenes.
    static std::vector<std::string> Levels(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("Normal_0" + std::to_string(i % 5 + 1));
        return out;
    }

    ~LevelSelectRun() { PrepareLevels::Instance().Load(&rt->resources()); }

    /// The catalogue reads these lists instead of the shipped ones (a mode left out: empty).
    void UseLists(const std::vector<std::string>& normal, const std::vector<std::string>& hard = {},
                  const std::vector<std::string>& expert = {},
                  const std::vector<std::string>& largeMap = {}) {
        const char* letters[] = {"N", "H", "E", "L"};
        const std::vector<std::string>* lists[] = {&normal, &hard, &expert, &largeMap};
        for (int i = 0; i < 4; ++i) {
            const auto file = lists_.path() / "resources" / "LevelSetting" /
                              (std::string(letters[i]) + "_LevelSceneSetting.json");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << nlohmann::json{{"sceneName", *lists[i]}}.dump();
        }
        listResources_ = std::make_unique<engine::Resources>(lists_.str());
        PrepareLevels::Instance().Load(listResources_.get());
    }
    /// `level` of `mode` won (and played last), saved as a win would save it.
    void Won(GameMode mode, int level) { SaveLoadLevel::Instance().SaveLevel(level, mode, false); }

    /// Opens "Main" and runs its first frames (the list built, not yet scrolled).
    void OpenMain() {
        ASSERT_TRUE(world().scenes().LoadSceneNow("Main"));
        Frame();
        Frame();
    }
    UILevelList& List() { return *UILevelList::Instance; }
    UICardLevel& Card(int level) {
        return *Find("Level" + std::to_string(level))->GetComponent<UICardLevel>();
    }
    UIBtnModeSelect& Button(const std::string& mode) {
        return *Find(mode + "Button")->GetComponent<UIBtnModeSelect>();
    }
    std::string Scene() { return world().scenes().activeScene(); }
    /// Whether the named element's centre lies inside the list's view.
    bool InView(const std::string& name) {
        rt->ui().Layout();
        if (!Find(name)->activeInHierarchy()) return false;  // a group far from the view
        auto& view = *Find("ListView")->GetComponent<engine::RectTransform>();
        const engine::Vec2 px = CentreOf(name);
        return view.ContainsScreenPoint(px);
    }
    engine::Vec2 CentreOf(const std::string& name) {
        rt->ui().Layout();
        auto& r = *Find(name)->GetComponent<engine::RectTransform>();
        return r.LocalToScreen(r.rect().center());
    }
    /// The finger from pixel `from` to `to` in `frames` frames, then lifted.
    void DragPixels(engine::Vec2 from, engine::Vec2 to, int frames) {
        rt->input().Inject({engine::PointerType::Down, from});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            rt->input().Inject(
                {engine::PointerType::Move, engine::Vec2::Lerp(from, to, float(i) / frames)});
            Frame();
        }
        rt->input().Inject({engine::PointerType::Up, to});
        Frame();
    }

  private:
    test_support::TempDir lists_;
    std::unique_ptr<engine::Resources> listResources_;
};
