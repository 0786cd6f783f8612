/*
 * Builds a sprite's triangles in local units (y up, counter-clockwise) and sends each point
 * through the transform only when it becomes a vertex. BuildShape takes the edge loop from
 * ShapeEdge and one offset vector per corner from MiterVectors, then adds the fill, outline, glow
 * and feather from the inside out. Each ring joins two loops derived from the same edge by
 * OffsetLoop, so corners pair up by index. Curved and rectangular shapes are convex and filled as
 * a fan; polygons go through Triangulate.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Segments for an arc of `radiusPx` pixels spanning `turns` of a full circle. Clamped before
// the conversion to int: a huge or infinite radius would not fit one (and NaN gets the fewest).
int ArcSegments(float radiusPx, float turns) {
    // Growing with the square root keeps the gap between chord and true arc near 0.14 pixel until
    // a limit applies. A radius of 16 pixels gives 4 * 6 = 24 segments for a full circle and 6 for
    // a quarter.
    const float fine = std::sqrt(radiusPx) * 6.f;
    const int full = ClampToInt(fine, 12, 96);
    return ClampToInt(std::ceil(full * turns), 2, 4 * 96);
}

void AddArc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float a0, float a1, int segs,
            bool includeLast) {
    // Leaving out the last point does not change the spacing, because the angle step still divides
    // by `segs`.
    int n = includeLast ? segs : segs - 1;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / segs;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

// Shoelace sum, positive for counter-clockwise loops: the square (0,0), (1,0), (1,1), (0,1) gives
// (0 + 1 + 1 + 0) / 2 = 1.
float SignedArea(const std::vector<Vec2>& p) {
    float s = 0.f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) s += Vec2::Cross(p[i], p[(i + 1) % n]);
    return s * 0.5f;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so a corner that
// merely touches a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b),
          d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0.f && d2 >= 0.f && d3 >= 0.f;
}

}  // namespace

void ShapeEdge(const Sprite& s, Vec2 size, float ppu, std::vector<Vec2>& out) {
    out.clear();
    // A negative size yields the same loop as its positive twin, which keeps the winding
    // counter-clockwise.
    float w = std::abs(size.x), h = std::abs(size.y);
    float hw = w * 0.5f, hh = h * 0.5f;
    auto roundRect = [&](float r) {
        r = std::clamp(r, 0.f, std::min(hw, hh));
        // A sharp corner must be one point; arcs of radius 0 would pile up coincident points whose
        // edges have no direction for a normal.
        if (r <= 1e-6f) {
            out.insert(out.end(), {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
            return;
        }
        int segs = ArcSegments(r * ppu, 0.25f);
        // A capsule's straight side can vanish (r == half side): skip the duplicate point.
        bool wideGap = hw - r > 1e-6f, tallGap = hh - r > 1e-6f;
        // The arcs run bottom right, top right, top left, bottom left, each followed by a straight
        // side. In a 2 by 1 capsule r = 0.5, so `tallGap` is false and the two right arcs share
        // the point (1, 0) just once.
        AddArc(out, {hw - r, -hh + r}, r, r, -kPi / 2, 0.f, segs, tallGap);
        AddArc(out, {hw - r, hh - r}, r, r, 0.f, kPi / 2, segs, wideGap);
        AddArc(out, {-hw + r, hh - r}, r, r, kPi / 2, kPi, segs, tallGap);
        AddArc(out, {-hw + r, -hh + r}, r, r, kPi, 1.5f * kPi, segs, wideGap);
    };
    switch (s.shape) {
        case SpriteShape::Rect:
            roundRect(0.f);
            break;
        case SpriteShape::RoundRect:
            roundRect(s.cornerRadius);
            break;
        case SpriteShape::Capsule:
            roundRect(std::min(hw, hh));
            break;
        case SpriteShape::Circle: {
            float r = std::min(hw, hh);
            // The end of a full turn repeats its start, so it is left out; the loop closes by
            // wrapping the index.
            AddArc(out, {}, r, r, 0.f, 2 * kPi, ArcSegments(r * ppu, 1.f), false);
            break;
        }
        case SpriteShape::Ellipse:
            AddArc(out, {}, hw, hh, 0.f, 2 * kPi, ArcSegments(std::max(hw, hh) * ppu, 1.f), false);
            break;
        case SpriteShape::Polygon:
            // `out` is already empty here, which makes BuildShape stop. Polygon points are used as
            // authored, without applying `size`.
            if (s.points.size() < 3) return;
            out.assign(s.points.begin(), s.points.end());
            if (SignedArea(out) < 0.f) std::reverse(out.begin(), out.end());
            break;
    }
}

void Triangulate(const std::vector<Vec2>& poly, std::vector<int>& out) {
    out.clear();
    const int n = static_cast<int>(poly.size());
    if (n < 3) return;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    // Only the index list is reversed, so the triangles still refer to `poly` in its given order.
    if (SignedArea(poly) < 0.f) std::reverse(idx.begin(), idx.end());
    // Ear clipping: O(n^2), fine for authored shapes of a few dozen corners.
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        const int m = static_cast<int>(idx.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            // Corner `ib` is an ear when it turns left and no other remaining corner lies in the
            // triangle with its neighbours. Adding `m - 1` instead of subtracting 1 keeps the
            // index from going negative at i = 0.
            int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            if (Vec2::Cross(b - a, c - b) <= 0.f) continue;  // reflex or flat corner
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                int k = idx[j];
                if (k == ia || k == ib || k == ic) continue;
                if (InTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Removing the ear shifts the later entries and changes its neighbours' angles, so the
            // search restarts on the smaller loop.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting: fan the rest rather than loop forever
    }
    // Also emits the last triangle of a normal run: five corners lose two ears, and the three left
    // make the third triangle.
    for (std::size_t i = 1; i + 1 < idx.size(); ++i)
        out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
}

void MiterVectors(const std::vector<Vec2>& loop, std::vector<Vec2>& out) {
    const std::size_t n = loop.size();
    out.resize(n);
    if (n == 0) return;
    Vec2 prevNormal;
    {
        // Starts with the closing edge, from the last point to the first, so that corner 0 has a
        // previous normal too.
        Vec2 e = (loop[0] - loop[n - 1]).Normalized();
        prevNormal = {e.y, -e.x};
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 e = (loop[(i + 1) % n] - loop[i]).Normalized();
        // Turning the edge direction clockwise points outward on a counter-clockwise loop: a
        // bottom edge running (1, 0) gives (0, -1).
        Vec2 normal{e.y, -e.x};
        Vec2 nv = (prevNormal + normal).Normalized();
        // When an edge doubles straight back, the two normals cancel and leave no direction to
        // divide by.
        if (nv.SqrLength() == 0.f) nv = prevNormal;
        // At a square corner with normals (0, -1) and (1, 0) the dot product is about 0.707, which
        // stretches the unit vector to (1, -1), so both edges move by exactly 1.
        out[i] = nv / std::max(Vec2::Dot(nv, prevNormal), 0.25f);
        prevNormal = normal;
    }
}

void OffsetLoop(const std::vector<Vec2>& loop, const std::vector<Vec2>& miters, float distance,
                std::vector<Vec2>& out) {
    out.resize(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) out[i] = loop[i] + miters[i] * distance;
}

void BuildShape(const Sprite& s, Vec2 size, const Affine2& xf, const ShapeStyle& st,
                DrawList& out) {
    // Scratch kept between calls: shapes are built every frame.
    thread_local std::vector<Vec2> edge, miters, inner, outer, feather;
    thread_local std::vector<SDL_Color> colors, clear;
    thread_local std::vector<int> tris;
    // The floor keeps `1.f / ppu` finite when the transform is scaled to nothing.
    const float ppu = std::max(xf.Scale(), 1e-4f);
    ShapeEdge(s, size, ppu, edge);
    const int n = static_cast<int>(edge.size());
    if (n < 3) return;
    MiterVectors(edge, miters);

    float minX = edge[0].x, maxX = edge[0].x, minY = edge[0].y, maxY = edge[0].y;
    for (Vec2 p : edge) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // A shape with no width or height would otherwise divide by zero in the gradient and texture
    // coordinates.
    const float bw = std::max(maxX - minX, 1e-6f), bh = std::max(maxY - minY, 1e-6f);
    auto fillAt = [&](Vec2 p) {
        Color c = s.gradient ? Color::Lerp(s.fill, s.fillBottom, (maxY - p.y) / bh) : s.fill;
        return ToSdlColor(Multiply(c, st.tint));
    };
    // Flips mirror the placement only, so gradients and textures flip with the picture.
    auto place = [&](Vec2 p) { return xf.Apply({st.flipX ? -p.x : p.x, st.flipY ? -p.y : p.y}); };
    // The top left of the bounds maps to (0, 0) and v grows downwards, against the local y axis.
    auto uvAt = [&](Vec2 p) { return Vec2{(p.x - minX) / bw, (maxY - p.y) / bh}; };
    auto ring = [&](const std::vector<Vec2>& a, const std::vector<SDL_Color>& ca,
                    const std::vector<Vec2>& b, const std::vector<SDL_Color>& cb) {
        int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < n; ++i) {
            out.AddVertex(place(a[i]), ca[i]);
            out.AddVertex(place(b[i]), cb[i]);
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            // Vertices alternate between the loops, so `p` and `r` lie on `a`, `q` and `t` on `b`.
            // With n = 4 the last quad uses base + 6, + 7, + 0 and + 1, closing the ring.
            int p = base + 2 * i, q = p + 1, r = base + 2 * j, t = r + 1;
            out.AddTriangle(p, q, t);
            out.AddTriangle(p, t, r);
        }
    };

    // `colors` follows the outermost loop drawn so far: fill here, then outline, then glow. The
    // feather at the end fades out from whatever it holds.
    colors.resize(n);
    for (int i = 0; i < n; ++i) colors[i] = fillAt(edge[i]);

    // Fill.
    const bool textured = st.texture != 0;
    if (textured || s.fill.a > 0.f || (s.gradient && s.fillBottom.a > 0.f)) {
        out.UseTexture(st.texture);
        tris.clear();
        if (s.shape == SpriteShape::Polygon)
            Triangulate(edge, tris);
        else
            for (int i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {0, i, i + 1});
        int base = static_cast<int>(out.vertices.size());
        for (int i = 0; i < n; ++i) out.AddVertex(place(edge[i]), colors[i], uvAt(edge[i]));
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
            out.AddTriangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
    }
    // Rings carry no texture coordinates, so they must not be drawn with the sprite's texture.
    out.UseTexture(0);

    // Outline inside the edge, then the glow ring outside it.
    if (s.outlineWidth > 0.f) {
        OffsetLoop(edge, miters, -s.outlineWidth, inner);
        std::fill(colors.begin(), colors.end(), ToSdlColor(Multiply(s.outline, st.tint)));
        ring(inner, colors, edge, colors);
        // Soften the outline's inner edge into the fill as well.
        if (s.fill.a > 0.f && s.outlineWidth * ppu > 2.f) {
            // Keeping the colour and dropping only alpha makes the fade lose opacity without
            // darkening towards black.
            clear.assign(n, SDL_Color{colors[0].r, colors[0].g, colors[0].b, 0});
            OffsetLoop(edge, miters, -s.outlineWidth - 1.f / ppu, feather);
            ring(feather, clear, inner, colors);
        }
    } else if (textured) {
        std::fill(colors.begin(), colors.end(), SDL_Color{0, 0, 0, 0});
    }
    const std::vector<Vec2>* rim = &edge;
    if (st.glowWidth > 0.f) {
        OffsetLoop(edge, miters, st.glowWidth, outer);
        std::fill(colors.begin(), colors.end(), ToSdlColor(Multiply(st.glowColor, st.tint)));
        ring(edge, colors, outer, colors);
        rim = &outer;
    }
    // Feather: one pixel fading to transparent (a texture brings its own edge).
    if (!textured || st.glowWidth > 0.f || s.outlineWidth > 0.f) {
        clear.resize(n);
        for (int i = 0; i < n; ++i) clear[i] = {colors[i].r, colors[i].g, colors[i].b, 0};
        // `1.f / ppu` is one pixel in local units, for example 0.02 at 50 pixels per unit.
        OffsetLoop(*rim, miters, 1.f / ppu, feather);
        ring(*rim, colors, feather, clear);
    }
}

}  // namespace engine
