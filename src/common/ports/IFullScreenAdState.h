#pragma once
// Port of the ad network's full-screen state, installed by the ad network adapter (shared: pop-ups
// such as the reward toasts hold back while an ad covers the screen, timers pause). Not installed:
// no ad is ever on screen.

class IFullScreenAdState {
  public:
    class Inert;
    virtual ~IFullScreenAdState() = default;

    /// A full-screen ad (interstitial, rewarded or app-open) is on screen or about to be.
    virtual bool IsFullScreenAdActive() const = 0;
};

class IFullScreenAdState::Inert : public IFullScreenAdState {
  public:
    bool IsFullScreenAdActive() const override { return false; }
};
