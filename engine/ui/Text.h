#pragma once
// Text in an element's rectangle, through the engine's text cache (SDL_ttf, DejaVu Sans).
// Glyphs are made at the size they show on screen (fontSize times the canvas scale), so text
// stays crisp at any window size; scaling or turning the element scales the finished text.
//
// Scene JSON fields (all optional):
//   text               may hold line breaks and, with richText, <color=#RRGGBB(AA)>..</color>
//   fontSize           canvas units per line of text (48)
//   color              colour of text without a tag
//   alignment          "left" | "center" | "right"
//   verticalAlignment  "top" | "middle" | "bottom"
//   bold, richText     richText false shows tags as typed
//   wrap               true (default): lines break at spaces to fit the rectangle's width
//   autoSize           the largest size between minSize and maxSize (canvas units) that fits
//                      the rectangle, wrapped if `wrap`
//   shadowColor        a drop shadow behind the text (alpha 0 = none); shadowOffset canvas units
//   raycastTarget      true (default): takes the touches landing on its rectangle
// Example: {"type": "Text", "text": "Level <color=#FFD34EFF>12</color>", "fontSize": 64,
//           "bold": true, "shadowColor": "#00000080"}
#include <string>

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class VerticalAlign { Top = 0, Middle = 1, Bottom = 2 };

inline constexpr EnumName kVerticalAlignNames[] = {{"top", 0}, {"middle", 1}, {"bottom", 2}};

class Text : public Graphic {
    ZORVIK_COMPONENT(Text)
  public:
    std::string text;
    float fontSize = 48.f;
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    bool autoSize = false;
    float minSize = 24.f;
    float maxSize = 72.f;
    Color shadowColor{0.f, 0.f, 0.f, 0.f};
    Vec2 shadowOffset{3.f, -3.f};

    void Reflect(FieldVisitor& v) override;
    void Populate(DrawList& out, const UIDrawContext& ctx, const UINode& node) override;
    /// False with `error` set when the sizes make no sense.
    bool Validate(std::string& error) const;

    /// The pixel size and the lines (wrapped) the text shows with in a box of `boxW` x `boxH`
    /// pixels at `scale` pixels per canvas unit. Cached until an input changes.
    const std::string& Shown(TextCache& cache, float scale, float boxW, float boxH, int& pixelSize);

  private:
    struct Fit {
        std::string text, shown;
        int fontPx = 0, minPx = 0, maxPx = 0, boxW = -1, boxH = -1, pixelSize = 0;
        bool bold = false, richText = false, wrap = false, autoSize = false;
    } fit_;
};

}  // namespace engine
