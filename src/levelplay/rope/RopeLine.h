#pragma once
// The rope's drawn line: where its points are and how it is coloured. Not a component: the
// rope owns it and drives it every step. Painting what the line already shows builds nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class LineRenderer;
}

class RopeLine {
  public:
    /// Draws on `line` (a component of the rope's object, not owned; null: nothing is drawn).
    void Attach(engine::LineRenderer* line) { line_ = line; }
    bool attached() const { return line_ != nullptr; }
    /// Half the line's start width in world units (0 without a line).
    float HalfWidth() const;
    /// The line's material (an empty one without a line).
    engine::Material material() const;

    /// Two points, `start` and `end` (world units).
    void DrawStraight(engine::Vec2 start, engine::Vec2 end);
    /// One point more than `path`: point k + 1 is path[k], the last is `end`; point 0 keeps
    /// the start written while the line was straight.
    void DrawBent(const std::vector<engine::Vec2>& path, engine::Vec2 end);

    /// Moves the last point to `end` (world units); nothing without points.
    void MoveEnd(engine::Vec2 end);

    /// The whole line in one colour.
    void Paint(engine::Color c);
    /// `colors` spread evenly along the line, opaque whatever alpha they carry; false, and
    /// nothing painted, with fewer than two colours or no line.
    bool PaintGradient(const std::vector<engine::Color>& colors);
    void SetMaterial(const engine::Material& material);
    /// `material`'s texture repeated along the line.
    void SetTiledMaterial(const engine::Material& material);

  private:
    engine::LineRenderer* line_ = nullptr;
    std::vector<engine::Color> opaque_;
};
