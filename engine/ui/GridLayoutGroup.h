#pragma once
// Places the active children of an element in a grid of equal cells, in hierarchy order,
// row by row with a fixed number of columns (at least 1). The grid block sits inside the
// padding at `childAlignment`; `startCorner` is where the first child goes. Children are
// given anchors at the top-left corner and the cell's size (their own placement is replaced).
//
// Scene JSON fields: cellSize, spacing ([x, y] canvas units), paddingLeft, paddingRight,
// paddingTop, paddingBottom, columns, startCorner "upperLeft" | "upperRight" | "lowerLeft" |
// "lowerRight", childAlignment "upperLeft" | "upperCenter" | "upperRight" | "middleLeft" |
// "middleCenter" | "middleRight" | "lowerLeft" | "lowerCenter" | "lowerRight".
#include "engine/core/Component.h"
#include "engine/ui/LayoutProvider.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

inline constexpr EnumName kCornerNames[] = {
    {"upperLeft", 0}, {"upperRight", 1}, {"lowerLeft", 2}, {"lowerRight", 3}};

enum class ChildAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

inline constexpr EnumName kChildAlignmentNames[] = {
    {"upperLeft", 0},  {"upperCenter", 1},  {"upperRight", 2},
    {"middleLeft", 3}, {"middleCenter", 4}, {"middleRight", 5},
    {"lowerLeft", 6},  {"lowerCenter", 7},  {"lowerRight", 8}};

class GridLayoutGroup : public Component, public LayoutProvider {
    ZORVIK_COMPONENT(GridLayoutGroup)
  public:
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing;
    float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
    int columns = 1;
    Corner startCorner = Corner::UpperLeft;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void Reflect(FieldVisitor& v) override;
    /// Padding plus columns x rows of cells and the spacing between them.
    Vec2 PreferredSize() const override;
    /// Sets the children's rectangles for the element's rectangle `rect` (canvas's layout).
    void Arrange(const UIRect& rect) const;

  private:
    int ActiveChildren() const;
};

}  // namespace engine
