#include "src/levelplay/rope/RopeLine.h"

#include "engine/render/LineRenderer.h"

using engine::Color;
using engine::Vec2;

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

void RopeLine::Paint(Color c) {
    if (line_) line_->SetColorGradient(engine::Gradient::TwoColor(c, c));
}

bool RopeLine::PaintGradient(const std::vector<Color>& colors) {
    if (colors.size() < 2 || !line_) return false;
    std::vector<Color> opaque = colors;
    for (auto& c : opaque) c.a = 1.f;
    line_->SetColorGradient(engine::Gradient::FromColors(opaque));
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
