#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_Color Clear(SDL_Color c) {
    return {c.r, c.g, c.b, 0};
}

// Triangles that meet share vertex indices, never just positions, so a software rasteriser
// leaves no crack between them. Each edge carries a one-pixel feather fading to transparent.
class LineBuilder {
  public:
    LineBuilder(const LineStyle& st, DrawList& out, float total)
        : st_(st),
          out_(out),
          total_(total),
          tile_(st.tileLength > 0.f ? std::max(st.tileLength, 2.f) : 0.f) {}

    float tile() const { return tile_; }
    // SDL_RenderGeometry clamps texture coordinates, so tiles restart at 0 in every piece.
    float U(float s) const {
        if (tile_ > 0.f) return s / tile_ - std::floor(s / tile_);
        return total_ > 0.f ? s / total_ : 0.f;
    }
    float Half(float s) const {
        return 0.5f * Lerp(st_.startWidth, st_.endWidth, total_ > 0.f ? s / total_ : 0.f);
    }
    SDL_Color Col(float s) const {
        return ToSdlColor(Multiply(st_.colors.Evaluate(total_ > 0.f ? s / total_ : 0.f), st_.tint));
    }

    // A cross-section of the line at centre `c`: left/right edge and feather vertices.
    struct Section {
        int center, left, right, featherLeft, featherRight;
    };
    Section Cross(Vec2 c, Vec2 leftNormal, float s, float u, int center = -1) {
        SDL_Color col = Col(s);
        float h = Half(s);
        Section x;
        x.center = center >= 0 ? center : out_.AddVertex(c, col, {u, 0.5f});
        x.left = out_.AddVertex(c + leftNormal * h, col, {u, 0.f});
        x.right = out_.AddVertex(c - leftNormal * h, col, {u, 1.f});
        x.featherLeft = out_.AddVertex(c + leftNormal * (h + kFeather), Clear(col), {u, 0.f});
        x.featherRight = out_.AddVertex(c - leftNormal * (h + kFeather), Clear(col), {u, 1.f});
        return x;
    }
    void Quad(int a, int b, int c, int d) {  // a-b along one edge, d-c along the other
        out_.AddTriangle(a, b, c);
        out_.AddTriangle(a, c, d);
    }
    void Piece(const Section& a, const Section& b) {
        Quad(a.left, b.left, b.center, a.center);
        Quad(a.center, b.center, b.right, a.right);
        Quad(a.featherLeft, b.featherLeft, b.left, a.left);
        Quad(a.right, b.right, b.featherRight, a.featherRight);
    }
    // Round rim around `center` from vertex `from` (with feather `fromF`) at angle a0 to `to`
    // (`toF`) at a1, sweeping a1 - a0 radians.
    void Fan(Vec2 c, int center, float s, float v, int from, int fromF, float a0, int to, int toF,
             float a1) {
        float r = Half(s);
        if (r <= 0.f) return;
        float sweep = std::abs(a1 - a0);
        int full = std::clamp(static_cast<int>(std::sqrt(r) * 6.f), 12, 64);
        int segs = std::max(1, static_cast<int>(std::ceil(full * sweep / (2 * kPi))));
        SDL_Color col = Col(s);
        float u = U(s);
        int prev = from, prevF = fromF;
        for (int i = 1; i <= segs; ++i) {
            int rim = to, rimF = toF;
            if (i < segs) {
                float a = a0 + (a1 - a0) * i / segs;
                Vec2 dir{std::cos(a), std::sin(a)};
                rim = out_.AddVertex(c + dir * r, col, {u, v});
                rimF = out_.AddVertex(c + dir * (r + kFeather), Clear(col), {u, v});
            }
            out_.AddTriangle(center, prev, rim);
            Quad(prevF, rimF, rim, prev);
            prev = rim, prevF = rimF;
        }
    }

    static constexpr float kFeather = 1.f;

  private:
    const LineStyle& st_;
    DrawList& out_;
    float total_;
    float tile_;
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
    LineBuilder b(st, out, total);
    out.UseTexture(st.texture);

    if (p.size() == 1) {
        // A dot: two half discs around the point.
        auto x = b.Cross(p[0], {0.f, 1.f}, 0.f, 0.f);
        b.Fan(p[0], x.center, 0.f, 0.f, x.left, x.featherLeft, kPi / 2, x.right, x.featherRight,
              1.5f * kPi);
        b.Fan(p[0], x.center, 0.f, 1.f, x.right, x.featherRight, -kPi / 2, x.left, x.featherLeft,
              kPi / 2);
        return;
    }
    const std::size_t n = p.size();
    std::vector<float> cuts;
    LineBuilder::Section prevEnd{};
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec2 d = (p[i + 1] - p[i]).Normalized();
        Vec2 nl{-d.y, d.x};
        // Cut at tile boundaries so each piece maps into one repeat of the texture.
        cuts.assign(1, s[i]);
        if (b.tile() > 0.f)
            for (float m = (std::floor(s[i] / b.tile()) + 1.f) * b.tile(); m < s[i + 1] - 1e-3f;
                 m += b.tile())
                cuts.push_back(m);
        cuts.push_back(s[i + 1]);

        LineBuilder::Section start =
            b.Cross(p[i], nl, s[i], b.U(s[i]), i > 0 ? prevEnd.center : -1);
        if (i == 0) {
            float a = Angle(nl);
            b.Fan(p[0], start.center, 0.f, 0.f, start.left, start.featherLeft, a, start.right,
                  start.featherRight, a + kPi);
        } else {
            // The bend at p[i]: a round rim on the outer side, a plain triangle on the inner.
            Vec2 dPrev = (p[i] - p[i - 1]).Normalized();
            float turn = Vec2::Cross(dPrev, d);
            bool rightOuter = turn > 0.f;  // turning left opens the gap on the right
            int fromV = rightOuter ? prevEnd.right : prevEnd.left;
            int fromF = rightOuter ? prevEnd.featherRight : prevEnd.featherLeft;
            int toV = rightOuter ? start.right : start.left;
            int toF = rightOuter ? start.featherRight : start.featherLeft;
            Vec2 nPrev{-dPrev.y, dPrev.x};
            float a0 = Angle(rightOuter ? -nPrev : nPrev), a1 = Angle(rightOuter ? -nl : nl);
            float delta = a1 - a0;
            while (delta > kPi) delta -= 2 * kPi;
            while (delta < -kPi) delta += 2 * kPi;
            b.Fan(p[i], start.center, s[i], rightOuter ? 1.f : 0.f, fromV, fromF, a0, toV, toF,
                  a0 + delta);
            int innerPrev = rightOuter ? prevEnd.left : prevEnd.right;
            int innerNext = rightOuter ? start.left : start.right;
            out.AddTriangle(start.center, innerPrev, innerNext);
        }
        LineBuilder::Section a = start;
        for (std::size_t j = 1; j < cuts.size(); ++j) {
            Vec2 c = p[i] + d * (cuts[j] - s[i]);
            float u0 = b.U(cuts[j - 1]);
            float uEnd = b.tile() > 0.f ? u0 + (cuts[j] - cuts[j - 1]) / b.tile() : b.U(cuts[j]);
            LineBuilder::Section e = b.Cross(c, nl, cuts[j], uEnd);
            b.Piece(a, e);
            // The next piece starts a new repeat at u = 0 on the same positions.
            a = j + 1 < cuts.size() ? b.Cross(c, nl, cuts[j], b.U(cuts[j])) : e;
        }
        prevEnd = a;
    }
    Vec2 dEnd = (p[n - 1] - p[n - 2]).Normalized();
    float aEnd = Angle({dEnd.y, -dEnd.x});
    b.Fan(p[n - 1], prevEnd.center, total, 1.f, prevEnd.right, prevEnd.featherRight, aEnd,
          prevEnd.left, prevEnd.featherLeft, aEnd + kPi);
}

}  // namespace engine
