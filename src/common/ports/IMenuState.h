#pragma once
// Port of the menus that can cover a level and take its touches (the shop, the daily spinner),
// installed by the menus (shared: level play keeps the pointer still, the level flow stops the
// attempt's clock). Not installed: no menu is open.

class IMenuState {
  public:
    class Inert;
    virtual ~IMenuState() = default;

    /// The shop panel is open.
    virtual bool IsShopOpen() const = 0;
    /// The daily spinner is open.
    virtual bool IsSpinnerOpen() const = 0;
    /// A menu covers the level (shop or spinner open).
    bool IsMenuOverLevel() const { return IsShopOpen() || IsSpinnerOpen(); }
};

class IMenuState::Inert : public IMenuState {
  public:
    bool IsShopOpen() const override { return false; }
    bool IsSpinnerOpen() const override { return false; }
};
