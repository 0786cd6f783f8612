#pragma once
// Fits the camera to screens narrower than 9:16: such a screen shows a level at a fixed
// orthographic size (13, or 27 in Large Map levels) so that the level's width stays in view.
// Lives on the persistent holder; the camera is the current scene's main camera.
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "src/levels/GameMode.h"

namespace engine {
class Camera;
}

class SetCameraMatchScreen : public engine::Component {
    ZORVIK_COMPONENT(SetCameraMatchScreen)
  public:
    /// Width over height of the reference screen (9:16).
    static constexpr float kRatioNormal = 0.5625f;
    /// Default orthographic sizes on narrow screens: Normal, Hard and Expert; Large Map.
    static constexpr float kNormalMax = 13.f;
    static constexpr float kLargeMax = 27.f;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    /// On a screen narrower than 9:16, sets the main camera's size for the active scene's mode.
    /// The camera keeps the scene's background colour (the room's outer wall), so whatever
    /// edge of the view the room's art leaves shows the wall, never a white bar.
    void SetCameraSize();
    /// The screen canvas draws with the main camera.
    void SetRenderCam();

    /// Orthographic size on narrow screens for Normal, Hard and Expert levels (editor value).
    float normal_max = kNormalMax;
    /// Orthographic size on narrow screens for Large Map levels (editor value).
    float large_max = kLargeMax;
    float ratioNormal = kRatioNormal;
    /// The screen's width over height, taken when created.
    float ratioCurrent = kRatioNormal;
    /// The main camera of the current scene (null after a scene change until taken again).
    engine::Camera* cam = nullptr;

  private:
    GameMode CheckMode() const;

    engine::Connection sceneLoaded_;
};
