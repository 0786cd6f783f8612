#pragma once
// Port of the skin-offer policy, installed by the skin offers; one of the ports level play
// calls. Not installed: no ad is preloaded.

class ISkinOffer {
  public:
    class Inert;
    virtual ~ISkinOffer() = default;

    /// A level starts: when the next win of `level` is due for an offer, its ad loads.
    virtual void PreloadAdIfDue(int level) = 0;
};

class ISkinOffer::Inert : public ISkinOffer {
  public:
    void PreloadAdIfDue(int) override {}
};
