#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Color Mul(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

struct Ctx {
    const LineStyle& st;
    DrawList& out;
    float total;
    float tile;
    // SDL_RenderGeometry clamps texture coordinates, so tiles restart at 0 in every piece.
    float U(float s) const {
        if (tile > 0.f) return s / tile - std::floor(s / tile);
        return total > 0.f ? s / total : 0.f;
    }
    float Width(float s) const {
        return Lerp(st.startWidth, st.endWidth, total > 0.f ? s / total : 0.f);
    }
    SDL_Color Col(float s) const {
        return ToSdlColor(Mul(st.colors.Evaluate(total > 0.f ? s / total : 0.f), st.tint));
    }
    // A fan around `c` from angle a0 through a1 (radians, window pixels), radius r.
    void Fan(Vec2 c, float r, float a0, float a1, float s, float vRim0, float vRim1) {
        if (r <= 0.f) return;
        float sweep = std::abs(a1 - a0);
        int full = std::clamp(static_cast<int>(std::sqrt(r) * 6.f), 12, 64);
        int segs = std::max(1, static_cast<int>(std::ceil(full * sweep / (2 * kPi))));
        SDL_Color col = Col(s);
        float u = U(s);
        int center = out.AddVertex(c, col, {u, 0.5f});
        int prev = -1;
        for (int i = 0; i <= segs; ++i) {
            float f = static_cast<float>(i) / segs;
            float a = a0 + (a1 - a0) * f;
            int v = out.AddVertex({c.x + r * std::cos(a), c.y + r * std::sin(a)}, col,
                                  {u, Lerp(vRim0, vRim1, f)});
            if (prev >= 0) out.AddTriangle(center, prev, v);
            prev = v;
        }
    }
};

float Angle(Vec2 v) {
    return std::atan2(v.y, v.x);
}

}  // namespace

void BuildLine(const std::vector<Vec2>& raw, const LineStyle& st, DrawList& out) {
    std::vector<Vec2> p;
    p.reserve(raw.size());
    for (Vec2 q : raw)
        if (p.empty() || (q - p.back()).SqrLength() > 1e-4f) p.push_back(q);
    if (p.empty()) return;
    float total = 0.f;
    std::vector<float> s(p.size(), 0.f);
    for (std::size_t i = 1; i < p.size(); ++i) s[i] = total += Vec2::Distance(p[i - 1], p[i]);
    // Very short tiles would cut the line into thousands of pieces: keep them 2 px or longer.
    Ctx ctx{st, out, total, st.tileLength > 0.f ? std::max(st.tileLength, 2.f) : 0.f};
    out.UseTexture(st.texture);

    if (p.size() == 1) {
        ctx.Fan(p[0], st.startWidth * 0.5f, 0.f, 2 * kPi, 0.f, 0.f, 1.f);
        return;
    }
    const std::size_t n = p.size();
    std::vector<float> cuts;
    // Segments. v = 0 on the left edge, 1 on the right.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec2 d = (p[i + 1] - p[i]).Normalized();
        Vec2 nl{-d.y, d.x};
        // Cut at tile boundaries so each piece maps into one repeat of the texture.
        cuts.assign(1, s[i]);
        if (ctx.tile > 0.f)
            for (float m = (std::floor(s[i] / ctx.tile) + 1.f) * ctx.tile; m < s[i + 1] - 1e-3f;
                 m += ctx.tile)
                cuts.push_back(m);
        cuts.push_back(s[i + 1]);
        for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
            float sa = cuts[j], sb = cuts[j + 1];
            Vec2 pa = p[i] + d * (sa - s[i]), pb = p[i] + d * (sb - s[i]);
            float h0 = ctx.Width(sa) * 0.5f, h1 = ctx.Width(sb) * 0.5f;
            SDL_Color c0 = ctx.Col(sa), c1 = ctx.Col(sb);
            float u0 = ctx.U(sa);
            float u1 = ctx.tile > 0.f ? u0 + (sb - sa) / ctx.tile : ctx.U(sb);
            int a = out.AddVertex(pa + nl * h0, c0, {u0, 0.f});
            int b = out.AddVertex(pa - nl * h0, c0, {u0, 1.f});
            int c = out.AddVertex(pb + nl * h1, c1, {u1, 0.f});
            int e = out.AddVertex(pb - nl * h1, c1, {u1, 1.f});
            out.AddTriangle(a, b, e);
            out.AddTriangle(a, e, c);
        }
    }
    // Joins: fill the wedge the two segments leave open on the outer side of the bend.
    for (std::size_t k = 1; k + 1 < n; ++k) {
        Vec2 d0 = (p[k] - p[k - 1]).Normalized(), d1 = (p[k + 1] - p[k]).Normalized();
        float turn = Vec2::Cross(d0, d1);
        if (std::abs(turn) < 1e-6f && Vec2::Dot(d0, d1) > 0.f) continue;  // straight on
        Vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
        // Turning towards the left normal opens the gap on the right, and the other way.
        Vec2 o0 = turn > 0.f ? -n0 : n0, o1 = turn > 0.f ? -n1 : n1;
        float a0 = Angle(o0), a1 = Angle(o1);
        float delta = a1 - a0;
        while (delta > kPi) delta -= 2 * kPi;
        while (delta < -kPi) delta += 2 * kPi;
        float rim = turn > 0.f ? 1.f : 0.f;
        ctx.Fan(p[k], ctx.Width(s[k]) * 0.5f, a0, a0 + delta, s[k], rim, rim);
    }
    // Round caps: half discs from the left edge around the outside to the right edge.
    Vec2 dStart = (p[1] - p[0]).Normalized(), dEnd = (p[n - 1] - p[n - 2]).Normalized();
    float aStart = Angle({-dStart.y, dStart.x});
    ctx.Fan(p[0], st.startWidth * 0.5f, aStart, aStart + kPi, 0.f, 0.f, 1.f);
    float aEnd = Angle({dEnd.y, -dEnd.x});
    ctx.Fan(p[n - 1], st.endWidth * 0.5f, aEnd, aEnd + kPi, total, 1.f, 0.f);
}

}  // namespace engine
