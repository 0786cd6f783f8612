#pragma once
// Splits an authored polygon into convex pieces the solver accepts.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The outline is convex (either winding; collinear points allowed).
bool IsConvex(const std::vector<Vec2>& outline);
/// Ear-clips a simple polygon (either winding) into triangles; false when it
/// self-intersects or has fewer than three points.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<std::array<Vec2, 3>>& out);

}  // namespace engine
