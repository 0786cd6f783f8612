#pragma once
// The window as the game sees it: the game is portrait, designed at 9:16. Any window from
// 3:4 (a tablet) to the tallest phone is the game's whole (a wider one shows more width, a
// taller one more height; rooms are drawn to cover both); only a window wider than 3:4 is
// letterboxed (black bars left and right).
namespace engine {

/// An integer rectangle in window pixels, origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

class Screen {
  public:
    /// Width over height of the game at its reference shape.
    static constexpr float kAspect = 9.f / 16.f;
    /// The widest game rect (width over height); wider windows are letterboxed to it.
    static constexpr float kWidestAspect = 3.f / 4.f;

    Screen() = default;
    Screen(int windowWidth, int windowHeight) { SetWindowSize(windowWidth, windowHeight); }

    /// Window (or offscreen surface) size in pixels; sizes below 1 count as 1.
    void SetWindowSize(int width, int height);
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    /// The part of the window the game draws into, in window pixels.
    PixelRect gameRect() const { return rect_; }
    /// Width of the game rect in pixels.
    int width() const { return rect_.w; }
    /// Height of the game rect in pixels.
    int height() const { return rect_.h; }

    /// Insets of the device's safe area (a notch, rounded corners) from the game rect's
    /// edges, pixels; negative values count as 0.
    void SetSafeAreaInsets(int left, int top, int right, int bottom);
    /// The part of the game rect clear of the insets, window pixels (never smaller than 0).
    PixelRect safeArea() const;

    /// Dots per inch of the display (values at or below 0 count as the 160 of a baseline phone).
    void SetDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : kBaselineDpi; }
    float dpi() const { return dpi_; }
    static constexpr float kBaselineDpi = 160.f;

  private:
    int windowW_ = 540, windowH_ = 960;
    PixelRect rect_{0, 0, 540, 960};
    int insetL_ = 0, insetT_ = 0, insetR_ = 0, insetB_ = 0;
    float dpi_ = kBaselineDpi;
};

}  // namespace engine
