#pragma once
// An ad facade for the screen tests: it counts what the screens ask and can hold the
// level-end step back.
#include <functional>
#include <string>
#include <vector>

#include "src/common/ports/IAdFacade.h"

/// The ad facade as a test sees it: counts what the screens ask, and holds the level-end step
/// back while `hold` is set (Release lets it finish).
class HeldAds : public IAdFacade::Inert {
  public:
    bool hold = false;
    int levelEnds = 0, replays = 0, restarts = 0;
    std::vector<std::string> rewarded;
    std::vector<std::function<void()>> waiting;

    void ShowLevelEndAd(bool, std::function<void()> onDone) override {
        ++levelEnds;
        if (hold)
            waiting.push_back(std::move(onDone));
        else
            onDone();
    }
    void ShowRewardAds(const std::string& placement, std::function<void()> onRewarded,
                       std::function<void()> onNotRewarded) override {
        rewarded.push_back(placement);
        Inert::ShowRewardAds(placement, std::move(onRewarded), std::move(onNotRewarded));
    }
    void OnReplayPressed() override { ++replays; }
    void OnLevelRestarted() override { ++restarts; }
    void Release() {
        for (auto& done : waiting) done();
        waiting.clear();
    }
};
