#pragma once
// Moves an object's world position along waypoints at constant speed: straight segments or
// a smooth curve through every point (Catmull-Rom). The path starts where the object is
// when the tween starts; positions are full 3D (z included).
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class PathTween : public TweenNode {
  public:
    /// `object` must outlive the tween (it is its target: destroying it kills the tween).
    PathTween(Object& object, std::vector<Vec3> waypoints, float seconds, PathType type);

  protected:
    void Startup() override;
    void Render(float eased, std::int64_t cycle, bool silent) override;

  private:
    Vec3 PointAt(std::size_t segment, float u) const;

    Object& object_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    std::vector<Vec3> points_;    // the start, then the waypoints
    std::vector<Vec3> samples_;   // the path cut into short straight pieces
    std::vector<float> lengths_;  // distance along the path at each sample
};

}  // namespace engine
