/*
 * Turns the authored outline into Box2D polygons: a small convex outline goes in whole, and others
 * are cut into triangles first. Convexity and crossings are judged on the local points, and
 * frame.Point maps each one only as it is handed over.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PolygonPieces.h"

namespace engine {

void PolygonCollider2D::Reflect(FieldVisitor& v) {
    Collider2D::Reflect(v);
    v.Field("points", points, kPointRange);
}

bool PolygonCollider2D::MakeShapes(const ShapeFrame& frame, ColliderShapes& out,
                                   std::string& error) const {
    if (points.size() < 3) {
        error = "points: a polygon needs at least 3 points";
        return false;
    }
    // The size test also guards the fixed array below, which holds b2_maxPolygonVertices points.
    if (points.size() <= b2_maxPolygonVertices && IsConvex(points)) {
        b2Vec2 v[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < points.size(); ++i) v[i] = frame.Point(points[i]);
        if (out.AddConvex(v, static_cast<int>(points.size()))) return true;
        error = "points: the polygon has no area";
        return false;
    }
    std::vector<std::array<Vec2, 3>> triangles;
    if (!Triangulate(points, triangles)) {
        error = "points: the outline crosses itself";
        return false;
    }
    for (auto& t : triangles) {
        b2Vec2 v[3] = {frame.Point(t[0]), frame.Point(t[1]), frame.Point(t[2])};
        out.AddConvex(v, 3);  // slivers are skipped; the rest still collides
    }
    // One accepted triangle is enough: the call fails here only when out.polygons is empty.
    if (!out.polygons.empty()) return true;
    error = "points: the polygon has no area";
    return false;
}

}  // namespace engine
