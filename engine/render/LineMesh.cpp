#include "engine/render/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SDL_Color Clear(SDL_Color c) {
    return {c.r, c.g, c.b, 0};
}

// A cross-section of the line: the vertex indices of its centre, left/right edge and feathers.
struct LineSection {
    int center = -1, left = -1, right = -1, featherLeft = -1, featherRight = -1;
};

// The inner side of a mitred bend: both segments end their inner edge and feather on the
// points where those edges cross, so neither reaches into the other's body.
struct LineMitre {
    bool mitred = false;
    bool leftInner = false;
    Vec2 edge, feather;
};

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

    using Section = LineSection;
    using Mitre = LineMitre;
    // Vertices of `shared` that are set (>= 0) are used instead of new ones; `m` moves the
    // inner side onto its mitre.
    Section Cross(Vec2 c, Vec2 leftNormal, float s, float u, Section shared = {},
                  const Mitre* m = nullptr) {
        SDL_Color col = Col(s);
        float h = Half(s);
        Vec2 left = c + leftNormal * h, right = c - leftNormal * h;
        Vec2 featherLeft = c + leftNormal * (h + kFeather);
        Vec2 featherRight = c - leftNormal * (h + kFeather);
        if (m && m->mitred) {
            (m->leftInner ? left : right) = m->edge;
            (m->leftInner ? featherLeft : featherRight) = m->feather;
        }
        auto vertex = [&](int given, Vec2 at, SDL_Color k, float v) {
            return given >= 0 ? given : out_.AddVertex(at, k, {u, v});
        };
        Section x;
        x.center = vertex(shared.center, c, col, 0.5f);
        x.left = vertex(shared.left, left, col, 0.f);
        x.right = vertex(shared.right, right, col, 1.f);
        x.featherLeft = vertex(shared.featherLeft, featherLeft, Clear(col), 0.f);
        x.featherRight = vertex(shared.featherRight, featherRight, Clear(col), 1.f);
        return x;
    }
    // The bend at `at` from direction `dPrev` to `d` (unit vectors), `room` pixels of straight
    // line free on either side of it: mitred on the inner side when the mitre fits in the room,
    // else left to overlap (a hairpin, a very short segment).
    Mitre InnerMitre(Vec2 at, Vec2 dPrev, Vec2 d, float s, float room) const {
        Mitre m;
        const float turn = Vec2::Cross(dPrev, d), along = Vec2::Dot(dPrev, d);
        if (along < -0.99f) return m;
        const float h = Half(s) + kFeather;
        // The mitre reaches h * tan(half the turn) along each segment from the bend.
        if (h * std::abs(turn) / (1.f + along) > room) return m;
        m.leftInner = turn > 0.f;  // turning left, the inside is on the left
        const float side = m.leftInner ? 1.f : -1.f;
        const Vec2 nPrev = Vec2{-dPrev.y, dPrev.x} * side, nNext = Vec2{-d.y, d.x} * side;
        const Vec2 dir = (nPrev + nNext).Normalized();
        const float stretch = 1.f / Vec2::Dot(dir, nPrev);
        m.mitred = true;
        m.edge = at + dir * (Half(s) * stretch);
        m.feather = at + dir * (h * stretch);
        return m;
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
        int full = ClampToInt(std::sqrt(r) * 6.f, 12, 64);
        int segs = ClampToInt(std::ceil(full * sweep / (2 * kPi)), 1, 4 * 64);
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

// Each run of inner points spanning less than `length` becomes one point halfway between
// its first and last, so the drawn line stays within half a run of the real one.
void JoinShortRuns(std::vector<Vec2>& p, float length) {
    if (!(length > 0.f) || p.size() < 4) return;
    std::vector<Vec2> joined;
    joined.reserve(p.size());
    joined.push_back(p.front());
    for (std::size_t i = 1; i + 1 < p.size();) {
        std::size_t last = i;
        while (last + 2 < p.size() && Vec2::Distance(p[i], p[last + 1]) < length) ++last;
        const Vec2 mid = (p[i] + p[last]) * 0.5f;
        if ((mid - joined.back()).SqrLength() > 1e-4f) joined.push_back(mid);
        i = last + 1;
    }
    if (joined.size() > 1 && (p.back() - joined.back()).SqrLength() <= 1e-4f) joined.pop_back();
    joined.push_back(p.back());
    p.swap(joined);
}

}  // namespace

void BuildLine(const std::vector<Vec2>& raw, const LineStyle& st, DrawList& out) {
    std::vector<Vec2> p;
    p.reserve(raw.size());
    for (Vec2 q : raw)
        if (p.empty() || (q - p.back()).SqrLength() > 1e-4f) p.push_back(q);
    if (p.empty()) return;
    JoinShortRuns(p, st.joinLength);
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
    // The inner side of each bend, mitred where it fits: half of each neighbouring segment
    // (its other end may bend too), and inside the texture repeat the bend falls in.
    std::vector<LineBuilder::Mitre> mitres(n);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        float room = 0.5f * std::min(s[i] - s[i - 1], s[i + 1] - s[i]);
        if (b.tile() > 0.f) {
            const float into = s[i] - std::floor(s[i] / b.tile()) * b.tile();
            room = std::min({room, into, b.tile() - into});
        }
        mitres[i] = b.InnerMitre(p[i], (p[i] - p[i - 1]).Normalized(),
                                 (p[i + 1] - p[i]).Normalized(), s[i], room);
    }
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

        const LineBuilder::Mitre& bend = mitres[i];
        LineBuilder::Section shared;
        if (i > 0) {
            shared.center = prevEnd.center;
            if (bend.mitred && bend.leftInner) {
                shared.left = prevEnd.left;
                shared.featherLeft = prevEnd.featherLeft;
            } else if (bend.mitred) {
                shared.right = prevEnd.right;
                shared.featherRight = prevEnd.featherRight;
            }
        }
        LineBuilder::Section start = b.Cross(p[i], nl, s[i], b.U(s[i]), shared, &bend);
        if (i == 0) {
            float a = Angle(nl);
            b.Fan(p[0], start.center, 0.f, 0.f, start.left, start.featherLeft, a, start.right,
                  start.featherRight, a + kPi);
        } else {
            // The bend at p[i]: a round rim on the outer side; on the inner the mitre, or a
            // plain triangle where the two segments overlap.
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
            if (!bend.mitred) {
                int innerPrev = rightOuter ? prevEnd.left : prevEnd.right;
                int innerNext = rightOuter ? start.left : start.right;
                out.AddTriangle(start.center, innerPrev, innerNext);
            }
        }
        LineBuilder::Section a = start;
        for (std::size_t j = 1; j < cuts.size(); ++j) {
            Vec2 c = p[i] + d * (cuts[j] - s[i]);
            float u0 = b.U(cuts[j - 1]);
            float uEnd = b.tile() > 0.f ? u0 + (cuts[j] - cuts[j - 1]) / b.tile() : b.U(cuts[j]);
            const bool last = j + 1 == cuts.size();
            LineBuilder::Section e =
                b.Cross(c, nl, cuts[j], uEnd, {}, last ? &mitres[i + 1] : nullptr);
            b.Piece(a, e);
            // The next piece starts a new repeat at u = 0 on the same positions.
            a = !last ? b.Cross(c, nl, cuts[j], b.U(cuts[j])) : e;
        }
        prevEnd = a;
    }
    Vec2 dEnd = (p[n - 1] - p[n - 2]).Normalized();
    float aEnd = Angle({dEnd.y, -dEnd.x});
    b.Fan(p[n - 1], prevEnd.center, total, 1.f, prevEnd.right, prevEnd.featherRight, aEnd,
          prevEnd.left, prevEnd.featherLeft, aEnd + kPi);
}

}  // namespace engine
