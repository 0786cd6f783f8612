/*
 * Builds tween nodes that read and write a property, and hands each to the tween manager of a
 * world. The public functions choose the property, the helpers in the unnamed namespace wrap it in
 * a property, punch or shake node, and Start sets the target, registers the node and returns the
 * handle. Getters and setters built here for an object capture a raw Object pointer, so they count
 * on the tween dying with its target. Sequences skip Start and are added directly.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

namespace {

// The target is set before Add, so the manager receives a node that already knows its object. The
// move comes last, because node is empty once the handle has taken it. A null target means the
// tween belongs to no object.
Tween Start(TweenManager& m, std::shared_ptr<TweenNode> node, Object* target) {
    node->target = target;
    m.Add(node);
    return Tween(std::move(node));
}

// Callers that pass lambdas must name T outright: a lambda converts to std::function<T()>, but the
// compiler cannot deduce T from one.
template <class T>
Tween Property(TweenManager& m, Object* target, std::function<T()> get, std::function<void(T)> set,
               T end, float seconds) {
    return Start(m,
                 std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, seconds),
                 target);
}

Tween Angle(Object& o, bool local, float degrees, float seconds, RotateMode mode) {
    Object* p = &o;
    auto node = local ? std::make_shared<PropertyTween<float>>(
                            [p] { return p->localRotation(); },
                            [p](float v) { p->SetLocalRotation(v); }, degrees, seconds)
                      : std::make_shared<PropertyTween<float>>([p] { return p->rotation(); },
                                                               [p](float v) { p->SetRotation(v); },
                                                               degrees, seconds);
    // Set before Start, so the node is complete when the manager receives it. With Shortest, a
    // turn from 350 to 10 degrees covers 20 degrees forward; with Full it goes back through 340.
    node->SetShortestAngle(mode == RotateMode::Shortest);
    return Start(o.world().tweens(), node, &o);
}

// Local transform access for punches and shakes, which offset the local values.
std::function<Vec2()> LocalXY(Object* p) {
    return [p] { return p->localPosition().xy(); };
}
// Local z is read again at each write, so a z changed by other code during a punch, shake or move
// survives. With z at 5, writing (1, 2) gives (1, 2, 5).
std::function<void(Vec2)> SetLocalXY(Object* p) {
    return [p](Vec2 v) { p->SetLocalPosition(Vec3{v, p->localPosition().z}); };
}
std::function<Vec2()> LocalScaleOf(Object* p) {
    return [p] { return p->localScale(); };
}
std::function<void(Vec2)> SetLocalScaleOf(Object* p) {
    return [p](Vec2 v) { p->SetLocalScale(v); };
}
std::function<float()> LocalAngle(Object* p) {
    return [p] { return p->localRotation(); };
}
std::function<void(float)> SetLocalAngle(Object* p) {
    return [p](float v) { p->SetLocalRotation(v); };
}

// The punch is an offset, not an end value: from a local scale of (1, 1), a punch of (0.2, 0.2)
// swings away from (1, 1) and ends back there.
template <class T>
Tween Punch(Object& o, std::function<T()> get, std::function<void(T)> set, T punch, float seconds,
            int vibrato, float elasticity) {
    return Start(o.world().tweens(),
                 std::make_shared<PunchTween<T>>(std::move(get), std::move(set), punch, seconds,
                                                 vibrato, elasticity),
                 &o);
}

// The manager that runs the shake also supplies its random source, so shakes in one world draw
// from that world's manager.
template <class T>
Tween Shake(Object& o, std::function<T()> get, std::function<void(T)> set, float seconds,
            T strength, int vibrato, float randomness, bool fadeOut) {
    TweenManager& m = o.world().tweens();
    return Start(m,
                 std::make_shared<ShakeTween<T>>(std::move(get), std::move(set), seconds, strength,
                                                 vibrato, randomness, fadeOut, m.random()),
                 &o);
}

}  // namespace

Tween Move(Object& o, Vec2 to, float seconds) {
    Object* p = &o;
    return Property<Vec2>(
        o.world().tweens(), p, [p] { return p->position2D(); }, [p](Vec2 v) { p->SetPosition(v); },
        to, seconds);
}

Tween Move(Object& o, Vec3 to, float seconds) {
    Object* p = &o;
    return Property<Vec3>(
        o.world().tweens(), p, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); },
        to, seconds);
}

Tween LocalMove(Object& o, Vec2 to, float seconds) {
    Object* p = &o;
    return Property<Vec2>(o.world().tweens(), p, LocalXY(p), SetLocalXY(p), to, seconds);
}

Tween LocalMove(Object& o, Vec3 to, float seconds) {
    Object* p = &o;
    return Property<Vec3>(
        o.world().tweens(), p, [p] { return p->localPosition(); },
        [p](Vec3 v) { p->SetLocalPosition(v); }, to, seconds);
}

Tween Rotate(Object& o, float degrees, float seconds, RotateMode mode) {
    return Angle(o, false, degrees, seconds, mode);
}

Tween LocalRotate(Object& o, float degrees, float seconds, RotateMode mode) {
    return Angle(o, true, degrees, seconds, mode);
}

Tween Scale(Object& o, Vec2 to, float seconds) {
    Object* p = &o;
    return Property<Vec2>(o.world().tweens(), p, LocalScaleOf(p), SetLocalScaleOf(p), to, seconds);
}

// The braces make a Vec2, which selects the overload above; a factor of 2 becomes (2, 2).
Tween Scale(Object& o, float to, float seconds) {
    return Scale(o, Vec2{to, to}, seconds);
}

Tween PunchPosition(Object& o, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch<Vec2>(o, LocalXY(&o), SetLocalXY(&o), punch, seconds, vibrato, elasticity);
}

Tween PunchScale(Object& o, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch<Vec2>(o, LocalScaleOf(&o), SetLocalScaleOf(&o), punch, seconds, vibrato,
                       elasticity);
}

Tween PunchRotation(Object& o, float degrees, float seconds, int vibrato, float elasticity) {
    return Punch<float>(o, LocalAngle(&o), SetLocalAngle(&o), degrees, seconds, vibrato,
                        elasticity);
}

Tween ShakePosition(Object& o, float seconds, Vec2 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake<Vec2>(o, LocalXY(&o), SetLocalXY(&o), seconds, strength, vibrato, randomness,
                       fadeOut);
}

Tween ShakePosition(Object& o, float seconds, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(o, seconds, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween ShakeScale(Object& o, float seconds, Vec2 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake<Vec2>(o, LocalScaleOf(&o), SetLocalScaleOf(&o), seconds, strength, vibrato,
                       randomness, fadeOut);
}

Tween ShakeScale(Object& o, float seconds, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeScale(o, seconds, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Object& o, float seconds, float degrees, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake<float>(o, LocalAngle(&o), SetLocalAngle(&o), seconds, degrees, vibrato, randomness,
                        fadeOut);
}

// The path node takes the object itself instead of a getter and a setter. The same object is also
// the kill target.
Tween Path(Object& o, std::vector<Vec3> waypoints, float seconds, PathType type) {
    return Start(o.world().tweens(),
                 std::make_shared<PathTween>(o, std::move(waypoints), seconds, type), &o);
}

// The functions are moved on towards the node, so whatever they capture by reference must stay
// alive until the tween ends or is killed.
Tween To(World& w, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds) {
    return Property<float>(w.tweens(), nullptr, std::move(get), std::move(set), end, seconds);
}
Tween To(World& w, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds) {
    return Property<Vec2>(w.tweens(), nullptr, std::move(get), std::move(set), end, seconds);
}
Tween To(World& w, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float seconds) {
    return Property<Vec3>(w.tweens(), nullptr, std::move(get), std::move(set), end, seconds);
}
Tween To(World& w, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds) {
    return Property<Color>(w.tweens(), nullptr, std::move(get), std::move(set), end, seconds);
}
// The object supplies the world and the kill target, but the property is whatever get and set
// address, which need not belong to it.
Tween To(Object& t, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds) {
    return Property<float>(t.world().tweens(), &t, std::move(get), std::move(set), end, seconds);
}
Tween To(Object& t, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds) {
    return Property<Vec2>(t.world().tweens(), &t, std::move(get), std::move(set), end, seconds);
}
Tween To(Object& t, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float seconds) {
    return Property<Vec3>(t.world().tweens(), &t, std::move(get), std::move(set), end, seconds);
}
Tween To(Object& t, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds) {
    return Property<Color>(t.world().tweens(), &t, std::move(get), std::move(set), end, seconds);
}

// The node sees a float property, made from the colour by two wrappers. These are never empty even
// when get or set is, so the checks have to sit inside them: an empty getter reads as 0, and if
// either function is empty nothing is written.
Tween Fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float seconds) {
    auto alphaOf = [get] { return get ? get().a : 0.f; };
    auto setAlpha = [get, set](float a) {
        if (!get || !set) return;
        // Reading the colour anew keeps changes made to it during the fade: if red drops from 1 to
        // 0.5 between two steps, the next write keeps 0.5 and replaces only alpha.
        Color c = get();
        c.a = a;
        set(c);
    };
    return Property<float>(target.world().tweens(), &target, alphaOf, setAlpha, alpha, seconds);
}

// The getter returns the fixed start number, so the start does not depend on what onValue did with
// earlier values.
Tween Number(World& w, float from, float to, float seconds, std::function<void(float)> onValue) {
    return Property<float>(
        w.tweens(), nullptr, [from] { return from; }, std::move(onValue), to, seconds);
}

// The node is registered while still empty, and the returned handle is made from that same node.
Sequence NewSequence(World& w) {
    auto node = std::make_shared<SequenceNode>();
    w.tweens().Add(node);
    return Sequence(std::move(node));
}

int Kill(Object& o, bool complete) {
    return o.world().tweens().KillTarget(&o, complete);
}

}  // namespace engine::Tweens
