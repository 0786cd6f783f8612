#pragma once
// Thick polylines as triangles: a quad per segment, a round fan on the outer side of every
// bend (so sharp bends show neither gaps nor mitre spikes), the inner side mitred where the
// mitre fits (so no edge or feather of one segment shows inside the other) and round caps.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Gradient.h"

namespace engine {

struct LineStyle {
    /// Full widths at the first and last point, window pixels (linear by length between).
    float startWidth = 1.f, endWidth = 1.f;
    /// Colour along the line by length fraction, multiplied by `tint`.
    Gradient colors;
    Color tint{1.f, 1.f, 1.f, 1.f};
    TextureId texture = 0;
    /// Pixels along the line per texture repeat; 0 stretches the texture over the whole line.
    float tileLength = 0.f;
    /// Runs of inner points closer together than this (pixels) are drawn as one bend at
    /// their middle: a jog narrower than the line would show as a step. Give every pass of
    /// one line the same value so they share one centre line.
    float joinLength = 0.f;
};

/// Appends the line through `points` (window pixels) to `out`. Repeated points are skipped;
/// a single point draws a dot. The ends are never moved.
void BuildLine(const std::vector<Vec2>& points, const LineStyle& style, DrawList& out);

}  // namespace engine
