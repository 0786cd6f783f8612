#include "src/levelplay/rope/RopeLine.h"

#include "engine/render/LineRenderer.h"

using engine::Color;
using engine::Vec2;

namespace {

// The line already shows `colors` spread evenly, keyed as Gradient::FromColors keys them:
// painting it again would change nothing.
bool Shows(const engine::Gradient& g, const Color* colors, std::size_t n) {
    const auto& ck = g.colorKeys();
    const auto& ak = g.alphaKeys();
    if (ck.size() != n || ak.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.f;
        if (!(ck[i].color == colors[i]) || ck[i].time != t || ak[i].alpha != colors[i].a ||
            ak[i].time != t)
            return false;
    }
    return true;
}

}  // namespace

float RopeLine::HalfWidth() const {
    return line_ ? line_->startWidth * 0.5f : 0.f;
}

engine::Material RopeLine::material() const {
    return line_ ? line_->material() : engine::Material{};
}

void RopeLine::DrawStraight(Vec2 start, Vec2 end) {
    if (!line_) return;
    line_->SetPositionCount(2);
    line_->SetPosition(0, start);
    line_->SetPosition(1, end);
}

void RopeLine::DrawBent(const std::vector<Vec2>& path, Vec2 end) {
    if (!line_) return;
    const int n = static_cast<int>(path.size());
    line_->SetPositionCount(n + 2);
    for (int k = 0; k < n; ++k) line_->SetPosition(k + 1, path[k]);
    line_->SetPosition(n + 1, end);
}

void RopeLine::MoveEnd(Vec2 end) {
    if (line_ && line_->positionCount() > 0) line_->SetPosition(line_->positionCount() - 1, end);
}

void RopeLine::Paint(Color c) {
    if (!line_) return;
    // Painted every step in the same colour: the ramp is built only when it changes.
    const Color both[2] = {c, c};
    if (!Shows(line_->colorGradient(), both, 2))
        line_->SetColorGradient(engine::Gradient::TwoColor(c, c));
}

bool RopeLine::PaintGradient(const std::vector<Color>& colors) {
    if (colors.size() < 2 || !line_) return false;
    // Skins repaint their ramp with every normal-state step: build it only when it changes.
    opaque_ = colors;
    for (auto& c : opaque_) c.a = 1.f;
    if (!Shows(line_->colorGradient(), opaque_.data(), opaque_.size()))
        line_->SetColorGradient(engine::Gradient::FromColors(opaque_));
    return true;
}

void RopeLine::SetMaterial(const engine::Material& material) {
    if (line_) line_->SetMaterial(material);
}

void RopeLine::SetTiledMaterial(const engine::Material& material) {
    if (!line_) return;
    line_->SetMaterial(material);
    line_->textureMode = engine::LineTextureMode::Tile;
}
