#pragma once
// Plays frames on the SpriteRenderer of its object: sprites (sprite files by name, see
// Sprite.h) and/or tint colours, stepped at `fps` in game time.
//
// Scene JSON fields: sprites (["fish_0", "fish_1"] -> "sprites/fish_0.json", ...), colors,
// fps, loop (true), playOnAwake (true). A sprite file that cannot be read is logged and its
// frame keeps the renderer's current picture.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class FrameAnimator : public Component {
    ZORVIK_COMPONENT(FrameAnimator)
  public:
    std::vector<std::string> sprites;
    std::vector<Color> colors;
    float fps = 8.f;
    bool loop = true;
    bool playOnAwake = true;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Starts from the first frame.
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Frames in the clip (the longer of the two lists).
    int frameCount() const;
    /// The clip's length in seconds (frames / fps; 0 when fps <= 0).
    float length() const;
    /// The frame shown now.
    int frame() const { return frame_; }
    /// Advances by `dt` game seconds (Update does this each frame).
    void Advance(float dt);

  private:
    void Show(int frame);

    SpriteRenderer* renderer_ = nullptr;
    std::vector<std::optional<Sprite>> loaded_;
    bool playing_ = false;
    float time_ = 0.f;
    int frame_ = 0;
};

}  // namespace engine
