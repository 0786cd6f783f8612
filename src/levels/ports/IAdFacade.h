#pragma once
// Port of the ad service facade, installed by the ads; one of the ports the level flow calls.
// Not installed: no ads, nothing counted.

class IAdFacade {
  public:
    class Inert;
    virtual ~IAdFacade() = default;

    /// A level scene is left for another level or the level list.
    virtual void OnLevelLeft() = 0;
};

class IAdFacade::Inert : public IAdFacade {
  public:
    void OnLevelLeft() override {}
};
