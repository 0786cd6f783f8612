#pragma once
// Port of the ad service facade, installed by the ads (shared: the level flow says when a
// level is left, the result screen asks for the level-end interstitial, rewarded ads and the
// review prompt). Not installed, it behaves as the facade does without an ad manager: the
// level-end step completes at once, a rewarded request ends not rewarded (and says the ad is
// not ready), a review may follow any level end but none is ever due, and nothing is counted.
#include <functional>
#include <string>

#include "src/common/JDebug.h"

class IAdFacade {
  public:
    class Inert;
    virtual ~IAdFacade() = default;

    /// A level scene is left for another level or the level list.
    virtual void OnLevelLeft() = 0;
    /// Replay was pressed on the result box.
    virtual void OnReplayPressed() = 0;
    /// The level restarts in place after a reward (its end is not counted).
    virtual void OnLevelRestarted() = 0;
    /// The level-end interstitial for a win or a loss: `onDone` runs exactly once, on the main
    /// thread, when no ad is shown, when the ad has finished, or when it stops responding.
    virtual void ShowLevelEndAd(bool isWin, std::function<void()> onDone) = 0;
    /// A rewarded ad for the analytics `placement`: `onRewarded` runs once after the reward was
    /// earned and the ad closed; `onNotRewarded` (may be empty) once in every other outcome.
    virtual void ShowRewardAds(const std::string& placement, std::function<void()> onRewarded,
                               std::function<void()> onNotRewarded) = 0;
    /// A review prompt may follow this level end (no level-end ad was shown, none is on screen).
    virtual bool IsReviewAllowedAfterLevelEnd() const = 0;
    /// The last level-end request showed an interstitial.
    virtual bool DidLevelEndAdShow() const = 0;
    /// Starts the in-app review request when one is due after a win at `level` (Normal mode);
    /// true when it started.
    virtual bool TryStartReview(int level) = 0;
};

class IAdFacade::Inert : public IAdFacade {
  public:
    void OnLevelLeft() override {}
    void OnReplayPressed() override {}
    void OnLevelRestarted() override {}
    void ShowLevelEndAd(bool, std::function<void()> onDone) override {
        JDebug::SetMessage("show inter : not find NAdManager.Instance");
        if (onDone) onDone();
    }
    void ShowRewardAds(const std::string&, std::function<void()>,
                       std::function<void()> onNotRewarded) override {
        JDebug::SetMessage("Ad not ready. Please try again.");
        if (onNotRewarded) onNotRewarded();
    }
    bool IsReviewAllowedAfterLevelEnd() const override { return true; }
    bool DidLevelEndAdShow() const override { return false; }
    bool TryStartReview(int) override { return false; }
};
