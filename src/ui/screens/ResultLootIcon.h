#pragma once
// The win box's loot icon: the loot actually stolen, drawn with the level's own shapes. Show
// copies the drawings of up to `maxShown` loot (the first ones, side by side) under this
// element, fitted into `size`, and hides the stand-in picture (`placeholder`); with none the
// stand-in shows. The element carries a ShapeImage that draws the copies in its rectangle, so
// `size` is in its units (one unit = the rectangle's shorter side). Texts of the loot are left
// out: the ShapeImage draws shapes only.
//
// Scene JSON fields: placeholder (objects shown only without loot), size, maxShown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ResultLootIcon : public engine::Component {
    ZORVIK_COMPONENT(ResultLootIcon)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    /// Shows copies of `art` (objects of the level, read now and not kept) instead of the
    /// stand-in; an empty list brings the stand-in back.
    void Show(const std::vector<const engine::Object*>& art);
    /// The copies showing now, in order.
    const std::vector<engine::Object*>& shown() const { return copies_; }

    std::vector<engine::Object*> placeholder;
    engine::Vec2 size{1.f, 1.f};
    int maxShown = 3;

  private:
    void Clear();

    std::vector<engine::Object*> copies_;
};
