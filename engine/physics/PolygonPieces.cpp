/*
 * Tests outlines for convexity and cuts simple ones into counter-clockwise triangles by ear
 * clipping. Both entry points share a crossing test that compares pairs of edges, so its cost
 * grows with the square of the point count, and clipping can reach the cube. Triangulate works on
 * a copy, so the caller's outline keeps its order.
 */
#include "engine/physics/PolygonPieces.h"

namespace engine {

namespace {

// Positive for counter-clockwise outlines, negative for clockwise ones. The square (0,0), (1,0),
// (1,1), (0,1) sums to 0+1+1+0, giving an area of 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.f;
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so it blocks an ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b),
          d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0.f && d2 >= 0.f && d3 >= 0.f;
}

// The signs are strict: segments that merely touch or lie on one line do not cross.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) &&
           ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f));
}

// Two edges that are not neighbours cross.
bool CrossesItself(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if ((j + 1) % n != i && SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return true;
    return false;
}

}  // namespace

bool IsConvex(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float c = Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        int s = c > 1e-9f ? 1 : (c < -1e-9f ? -1 : 0);
        // A flat corner has no turn to compare; if all are flat, sign stays 0 and the outline is
        // not convex.
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // A star traced twice turns the same way at every corner: reject crossing edges too.
    return sign != 0 && !CrossesItself(p);
}

bool Triangulate(const std::vector<Vec2>& outline, std::vector<std::array<Vec2, 3>>& out) {
    if (outline.size() < 3 || CrossesItself(outline)) return false;
    std::vector<Vec2> p = outline;
    // The corner test and InTriangle below both take a positive cross product as the inner side.
    if (SignedArea(p) < 0.f) std::reverse(p.begin(), p.end());
    while (p.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < p.size() && !clipped; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (Vec2::Cross(b - a, c - b) <= 0.f) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < p.size() && empty; ++k) {
                Vec2 q = p[k];
                // Compared by value, so a repeated point equal to an ear's corner does not block
                // that ear.
                if (q == a || q == b || q == c) continue;
                empty = !InTriangle(q, a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Removing the tip makes a–c an edge of what remains, and the search restarts at index
            // 0. A convex pentagon is clipped twice, and its last three points make the third
            // triangle.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only flat corners remain: drop one, it adds no area.
            bool dropped = false;
            for (std::size_t i = 0; i < p.size() && !dropped; ++i) {
                Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
                if (std::fabs(Vec2::Cross(b - a, c - b)) <= 1e-9f) {
                    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            if (!dropped) return false;
        }
    }
    if (p.size() == 3 && Vec2::Cross(p[1] - p[0], p[2] - p[1]) > 0.f)
        out.push_back({p[0], p[1], p[2]});
    return !out.empty();
}

}  // namespace engine
