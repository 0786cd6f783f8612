/*
 * Counts the active children that have a rectangle, derives the number of rows from that, and
 * either reports the size the block needs or writes each child's anchors, size and position.
 * PreferredSize keeps the full column count even when there are fewer children, while Arrange
 * narrows the block to the children present. The two therefore agree on rows but can differ in
 * width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
RectTransform* Placed(const Object* child) {
    return child->activeSelf() ? child->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("paddingLeft", paddingLeft);
    v.Field("paddingRight", paddingRight);
    v.Field("paddingTop", paddingTop);
    v.Field("paddingBottom", paddingBottom);
    v.Field("columns", columns);
    v.Enum("startCorner", startCorner, kCornerNames);
    v.Enum("childAlignment", childAlignment, kChildAlignmentNames);
}

int GridLayoutGroup::ActiveChildren() const {
    int n = 0;
    for (const Object* c : gameObject().children()) n += Placed(c) != nullptr;
    return n;
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int cols = std::max(1, columns);
    const int n = ActiveChildren();
    // Rounds up so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    const float w = cols * cellSize.x + (cols - 1) * spacing.x;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.f;
    return {paddingLeft + paddingRight + w, paddingTop + paddingBottom + h};
}

void GridLayoutGroup::Arrange(const UIRect& rect) const {
    const int n = ActiveChildren();
    // Must come before the clamp below, whose upper bound of 0 would lie under its lower bound of
    // 1.
    if (n == 0) return;
    const int cols = std::clamp(columns, 1, n);
    const int rows = (n + cols - 1) / cols;
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float innerW = rect.size().x - paddingLeft - paddingRight;
    const float innerH = rect.size().y - paddingTop - paddingBottom;
    const int align = static_cast<int>(childAlignment);
    // The enum's order is relied on here: middleRight is 5, so 5 % 3 = 2 gives ax = 1 and 5 / 3 =
    // 1 gives ay = 0.5.
    const float ax = (align % 3) * 0.5f, ay = (align / 3) * 0.5f;  // 0 left/top .. 1 right/bottom
    const float startX = paddingLeft + (innerW - blockW) * ax;
    const float startY = paddingTop + (innerH - blockH) * ay;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    int i = 0;
    for (const Object* c : gameObject().children()) {
        RectTransform* rt = Placed(c);
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        ++i;
        // Mirrors within the block, so a part-filled last row leaves its gap on the left.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        // The cell's top-left corner, measured right and down from the rectangle's top-left.
        const float x = startX + col * (cellSize.x + spacing.x);
        const float y = startY + row * (cellSize.y + spacing.y);
        rt->SetAnchors({0.f, 1.f});
        rt->SetSizeDelta(cellSize);
        // Turns the cell's corner into the pivot's place; y is negated because canvas y grows
        // upward. A 100 x 100 cell at (0, 0) with a centred pivot gets (50, -50).
        rt->SetAnchoredPosition(
            {x + rt->pivot().x * cellSize.x, -(y + (1.f - rt->pivot().y) * cellSize.y)});
    }
}

}  // namespace engine
