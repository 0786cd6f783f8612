#pragma once
// What the level checks of --validate share: the level's camera, the screens it is seen on and
// whether a sprite is drawn in play.
#include <vector>

namespace engine {
class Camera;
class SpriteRenderer;
class World;
}  // namespace engine

namespace level_views {

/// A screen the level is seen on: its width over height and the camera size it shows.
struct View {
    const char* name;
    float aspect, size;
};

/// The camera tagged MainCamera, else any camera, inactive ones too (the checks run on a scene
/// built unwoken); null when there is none.
const engine::Camera* MainCamera(const engine::World& world);

/// The views at the ends of both screen ranges: 3:4 and 9:16 at the camera's own size, 9:16
/// and 9:21 at `narrowSize`. Every screen in between shows no more than one of them.
std::vector<View> EndViews(const engine::Camera& cam, float narrowSize);

/// The sprite is drawn while the level plays: enabled, every object up to the root active, and
/// not a trigger's vision cone (shown only with the hint).
bool ShownInPlay(const engine::SpriteRenderer& r);

}  // namespace level_views
