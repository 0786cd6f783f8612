/*
 * Loads the named sprites in Awake, then runs a clock that picks the frame whose sprite and colour
 * go to the SpriteRenderer. Update feeds Advance, which turns the time into a frame number and
 * calls Show when that number changes. Before Awake has found the renderer, Show only records the
 * number.
 */
#include "engine/render/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void FrameAnimator::Reflect(FieldVisitor& v) {
    v.Field("sprites", sprites);
    v.Field("colors", colors);
    v.Field("fps", fps);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
}

void FrameAnimator::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    if (!renderer_) Log::Write("FrameAnimator on '" + gameObject().Path() + "': no SpriteRenderer");
    loaded_.clear();
    Resources* res = world().Service<Resources>();
    for (const std::string& name : sprites) {
        Sprite s;
        std::string err = "no assets to read sprites from";
        if (res && LoadSprite(*res, name, s, err)) {
            loaded_.emplace_back(std::move(s));
        } else {
            Log::Write("FrameAnimator on '" + gameObject().Path() + "': " + err);
            // The empty slot keeps loaded_ lined up with sprites, so later frames keep their
            // numbers.
            loaded_.emplace_back(std::nullopt);
        }
    }
}

void FrameAnimator::OnEnable() {
    if (playOnAwake) Play();
}

int FrameAnimator::frameCount() const {
    return static_cast<int>(std::max(sprites.size(), colors.size()));
}

float FrameAnimator::length() const {
    return fps > 0.f ? frameCount() / fps : 0.f;
}

void FrameAnimator::Play() {
    time_ = 0.f;
    playing_ = frameCount() > 0;
    Show(0);
}

void FrameAnimator::Update() {
    Advance(world().time.deltaTime());
}

void FrameAnimator::Advance(float dt) {
    if (!playing_ || fps <= 0.f) return;
    time_ += dt;
    const int n = frameCount();
    // The upper bound is n, not n - 1, so that reaching n marks the end. With 4 frames at 8 fps,
    // 0.55 s gives 4; looping wraps the time to 0.05 s and shows frame 0.
    int f = ClampToInt(std::floor(time_ * fps), 0, n);
    if (f >= n) {
        if (loop) {
            time_ = std::fmod(time_, n / fps);  // keeps the clock small on long loops
            f = ClampToInt(std::floor(time_ * fps), 0, n - 1);
        } else {
            f = n - 1;
            playing_ = false;
        }
    }
    if (f != frame_) Show(f);
}

void FrameAnimator::Show(int f) {
    frame_ = f;
    if (!renderer_) return;
    // Past the end of the shorter list, the renderer keeps the sprite or colour it had.
    if (f < static_cast<int>(loaded_.size()) && loaded_[f]) renderer_->sprite = *loaded_[f];
    if (f < static_cast<int>(colors.size())) renderer_->color = colors[f];
}

}  // namespace engine
