// World poses down a hierarchy. An object keeps the pose of its last walk up the parents until
// a transform on the way up or the hierarchy changes: every such change must show at once.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

#define EXPECT_VEC(v, X, Y)             \
    do {                                \
        EXPECT_NEAR((v).x, (X), 1e-4f); \
        EXPECT_NEAR((v).y, (Y), 1e-4f); \
    } while (0)

// Grandparent at (10, 0); parent one unit right of it, turned 90 degrees and scaled by 2;
// child one unit along the parent's x: (10 + 1, 0 + 2).
struct Chain {
    World world;
    Object& top = world.CreateObject("Top");
    Object& mid = world.CreateObject("Mid", &top);
    Object& leaf = world.CreateObject("Leaf", &mid);
    Chain() {
        top.SetLocalPosition({10, 0, 0});
        mid.SetLocalPosition({1, 0, 0});
        mid.SetLocalRotation(90.f);
        mid.SetLocalScale({2, 2});
        leaf.SetLocalPosition({1, 0, 0});
    }
};

TEST(Transform, EveryChangeUpTheParentsMovesTheWorldPoseAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        Vec2 leaf;
    };
    const Case cases[] = {
        {"nothing", [](Chain&) {}, {11, 2}},
        {"the grandparent moved",
         [](Chain& c) {
             c.top.SetLocalPosition({0, 5, 0});
         },
         {1, 7}},
        {"the grandparent turned", [](Chain& c) { c.top.SetLocalRotation(90.f); }, {8, 1}},
        {"the parent turned back", [](Chain& c) { c.mid.SetLocalRotation(0.f); }, {13, 0}},
        {"the parent scaled",
         [](Chain& c) {
             c.mid.SetLocalScale({3, 3});
         },
         {11, 3}},
        {"the child placed in world units",
         [](Chain& c) {
             c.leaf.SetPosition(Vec2{11, 4});
         },
         {11, 4}},
        {"the parent placed in world units",
         [](Chain& c) {
             c.mid.SetPosition(Vec2{0, 0});
         },
         {0, 2}},
        {"the child moved to the grandparent, keeping its place",
         [](Chain& c) { c.leaf.SetParent(&c.top); },
         {11, 2}},
        {"the child moved to the grandparent, keeping its local position",
         [](Chain& c) { c.leaf.SetParent(&c.top, false); },
         {11, 0}},
        {"the child moved out to the root",
         [](Chain& c) { c.leaf.SetParent(nullptr, false); },
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        EXPECT_VEC(chain.leaf.position2D(), 11, 2);  // walked once, kept
        c.change(chain);
        EXPECT_VEC(chain.leaf.position2D(), c.leaf.x, c.leaf.y);
        EXPECT_VEC(chain.leaf.TransformPoint({0, 0}), c.leaf.x, c.leaf.y);
    }
}

// Versions only count up, so their sum up the parents moves with any write; but a new parent
// can bring a sum that makes up for the move. The hierarchy's own version tells them apart.
TEST(Transform, ANewParentWhoseVersionsMakeUpTheSameSumStillMovesTheObject) {
    World world;
    Object& a = world.CreateObject("A");
    Object& b = world.CreateObject("B");
    Object& leaf = world.CreateObject("Leaf", &a);
    for (int i = 0; i < 5; ++i) a.SetLocalPosition({0, 0, 0});  // a's version ends one above b's
    for (int i = 0; i < 3; ++i) b.SetLocalPosition({0, 0, 0});
    b.SetLocalPosition({100, 0, 0});
    leaf.SetLocalPosition({1, 0, 0});
    EXPECT_VEC(leaf.position2D(), 1, 0);
    const auto before = leaf.transformVersion();
    leaf.SetParent(&b, false);  // the leaf's own version goes up by one, its parent's down by one
    EXPECT_EQ(leaf.transformVersion(), before);
    EXPECT_VEC(leaf.position2D(), 101, 0);
}

}  // namespace
