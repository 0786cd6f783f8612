/*
 * Admits a point list as a Box2D polygon only after its count, distinct points and area pass, so a
 * rejected list leaves the collection unchanged.
 */
#include "engine/physics/ColliderShapes.h"

namespace engine {

bool ColliderShapes::AddConvex(const b2Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Box2D welds points closer than half the linear slop; fewer than three left is
    // degenerate.
    int distinct = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < i && unique; ++j)
            unique = b2DistanceSquared(points[i], points[j]) >
                     (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
        distinct += unique ? 1 : 0;
    }
    // Shoelace sum, whose sign follows the winding, hence the absolute value; a 2 by 1 box sums to
    // ±4, area 2.
    float twiceArea = 0.f;
    for (int i = 0; i < count; ++i) twiceArea += b2Cross(points[i], points[(i + 1) % count]);
    float area = std::fabs(0.5f * twiceArea);
    if (distinct < 3 || area < b2_linearSlop * b2_linearSlop) return false;
    b2PolygonShape shape;
    shape.Set(points, count);
    polygons.push_back(shape);
    return true;
}

}  // namespace engine
