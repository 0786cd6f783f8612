#pragma once
// Making tweens. Object tweens target the object: destroying it kills them, and
// Tweens::Kill(obj) stops them. Each plays from the next tween step of its world, from the
// value the property has then, with kDefaultEase. Durations are in seconds, angles in
// degrees; positions are world positions unless the name says Local.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class World;

/// How a rotation reaches its end angle.
enum class RotateMode {
    Shortest,  ///< the short way round (at most half a turn)
    Full,      ///< through every degree between: 720 turns twice
};

namespace Tweens {

// Transforms.
/// World position in the plane; z stays as it is.
Tween Move(Object& o, Vec2 to, float seconds);
/// World position with z.
Tween Move(Object& o, Vec3 to, float seconds);
/// Local position in the plane; local z stays as it is.
Tween LocalMove(Object& o, Vec2 to, float seconds);
/// Local position with z.
Tween LocalMove(Object& o, Vec3 to, float seconds);
/// World rotation about z.
Tween Rotate(Object& o, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Local rotation about z.
Tween LocalRotate(Object& o, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
/// Local scale.
Tween Scale(Object& o, Vec2 to, float seconds);
/// Local scale, the same on both axes.
Tween Scale(Object& o, float to, float seconds);

// Punches and shakes: they come back to where they started.
/// Local position swings by `punch` and back, `vibrato` times; `elasticity` in [0, 1].
Tween PunchPosition(Object& o, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.f);
/// Local scale swings by `punch` and back (see PunchPosition).
Tween PunchScale(Object& o, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1.f);
/// Local rotation swings by `degrees` and back (see PunchPosition).
Tween PunchRotation(Object& o, float degrees, float seconds, int vibrato = 10,
                    float elasticity = 1.f);
/// Local position jolts `vibrato` times within `strength`; `randomness` 0..180 degrees.
Tween ShakePosition(Object& o, float seconds, Vec2 strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
/// Local position shake, `strength` on both axes.
Tween ShakePosition(Object& o, float seconds, float strength = 1.f, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
/// Local scale jolts within `strength` (see ShakePosition).
Tween ShakeScale(Object& o, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);
/// Local scale shake, `strength` on both axes.
Tween ShakeScale(Object& o, float seconds, float strength = 1.f, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true);
/// Local rotation jolts within `degrees` either way (see ShakePosition).
Tween ShakeRotation(Object& o, float seconds, float degrees = 90.f, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);

/// World position through `waypoints` (the path starts where the object is).
Tween Path(Object& o, std::vector<Vec3> waypoints, float seconds, PathType type = PathType::Linear);

// Any property, through a getter and a setter (kept by the tween until it dies).
/// With a World the tween has no target: link it (SetLink) to the object the setter writes.
Tween To(World& w, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds);
Tween To(World& w, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds);
Tween To(World& w, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float seconds);
Tween To(World& w, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds);
/// With an Object the tween targets it: destroying it or Tweens::Kill(target) kills it.
Tween To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds);
Tween To(Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds);
Tween To(Object& target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float seconds);
Tween To(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds);
/// Only the alpha of a colour property (red, green and blue are read live, left as they are).
Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float seconds);
/// A number from `from` to `to`, handed to `onValue` at every step (counters, fills).
Tween Number(World& w, float from, float to, float seconds, std::function<void(float)> onValue);

/// A new, empty sequence in `w`.
Sequence NewSequence(World& w);

/// Kills every tween of `o` (see TweenManager::KillTarget). Returns how many.
int Kill(Object& o, bool complete = false);

}  // namespace Tweens
}  // namespace engine
