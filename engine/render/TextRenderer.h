#pragma once
// Text placed in the world at its object, in world units.
//
// Scene JSON fields: text, fontSize (world units per line of text), color, alignment
// "left" | "center" | "right", bold, richText (true: colour tags are read), boxSize [w, h]
// (world units, centred on the object; [0, 0] = no box), autoSize (pick the largest size
// between minSize and maxSize that fits the box), minSize, maxSize, sortingOrder.
// Without a box the text block is centred on the object for "center", starts at it for
// "left" and ends at it for "right"; it is always centred vertically.
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/TextCache.h"

namespace engine {

class TextRenderer : public Drawable {
    ZORVIK_COMPONENT(TextRenderer)
  public:
    std::string text;
    float fontSize = 0.5f;
    Color color{1.f, 1.f, 1.f, 1.f};
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool richText = true;
    Vec2 boxSize{0.f, 0.f};
    bool autoSize = false;
    float minSize = 0.2f;
    float maxSize = 1.f;

    void Reflect(FieldVisitor& v) override;
    void Draw(DrawList& out, DrawContext& ctx) override;
};

}  // namespace engine
