/*
 * Draws a strip with one centred line of text across the top of the safe area whenever the
 * preference store reports that it is not saving. Nothing is kept between passes: size and place
 * are worked out afresh from the screen, so a changed safe area or a store that saves again shows
 * at the next pass. The strip is added before the glyphs so that the text lies on top of it.
 */
#include "src/shell/SaveNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"

namespace {

// Text height as a share of the game's height, and the strip's height in text heights.
constexpr float kTextShare = 1.f / 40.f;
constexpr float kStripLines = 1.8f;
constexpr engine::Color kStripColor{0.55f, 0.08f, 0.08f, 0.9f};
constexpr engine::Color kTextColor{1.f, 1.f, 1.f, 1.f};

void Quad(engine::DrawList& out, float x0, float y0, float x1, float y1, SDL_Color c) {
    int a = out.AddVertex({x0, y0}, c, {0.f, 0.f}), b = out.AddVertex({x1, y0}, c, {1.f, 0.f});
    int d = out.AddVertex({x1, y1}, c, {1.f, 1.f}), e = out.AddVertex({x0, y1}, c, {0.f, 1.f});
    out.AddTriangle(a, b, d);
    out.AddTriangle(a, d, e);
}

}  // namespace

void SaveNotice::BuildOverlay(engine::DrawList& out, engine::TextureStore&, engine::TextCache& text,
                              const engine::Screen& screen) {
    if (engine::PlayerPrefs::Current().IsSaving()) return;
    const engine::PixelRect area = screen.safeArea();
    // A safe area 960 high gives 24 px text and a strip of 43 px (43.2 rounded); one 400 high
    // would give 10 px and is raised to 12.
    const int px = std::max(12, static_cast<int>(std::lround(area.h * kTextShare)));
    const engine::TextLayout& layout = text.Layout(kText, px, true, engine::TextAlign::Center);
    const float stripH = std::round(px * kStripLines);
    const float top = static_cast<float>(area.y);
    out.UseTexture(0);
    Quad(out, static_cast<float>(area.x), top, static_cast<float>(area.x + area.w), top + stripH,
         engine::ToSdlColor(kStripColor));
    // Whole pixels keep the glyphs crisp.
    const float left = std::round(area.x + (area.w - layout.width) * 0.5f);
    const float textTop = std::round(top + (stripH - layout.height) * 0.5f);
    for (const engine::TextRun& r : layout.runs) {
        out.UseTexture(r.texture);
        Quad(out, left + r.x, textTop + r.y, left + r.x + r.w, textTop + r.y + r.h,
             engine::ToSdlColor(r.ColorWith(kTextColor)));
    }
    // Leaves the list on texture 0 again, so that later shapes do not pick up the last glyph
    // texture.
    out.UseTexture(0);
}
