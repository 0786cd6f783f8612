// JPool and IJPool: objects handed out, returned, reused and destroyed.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "src/common/JPool.h"
#include "tests/unit/engine/prefs/PrefsTestSupport.h"

namespace {

// Adds nothing to JPoolItem; its distinct type lets a test tell by dynamic_cast whether the pool
// kept the factory's own component.
class CoinFly : public JPoolItem {
    ZORVIK_COMPONENT(CoinFly)
};

class JPoolTest : public ::testing::Test {
  protected:
    // The order of these members matters: the pool and canvas both refer to the world, so it is
    // built before them and destroyed after them.
    engine::World world;
    int made = 0;
    // This factory adds no JPoolItem to its objects, yet Get returns one, so the pool has to
    // supply the component itself. The counter tells a newly made object from a reused one.
    JPool pool{world, [this](engine::World& w) {
                   ++made;
                   return &w.CreateObject("coin " + std::to_string(made));
               }};
    engine::Object& canvas = world.CreateObject("canvas");
};

TEST_F(JPoolTest, ReturnedObjectsAreReusedBeforeNewOnesAreMade) {
    JPoolItem* a = pool.Get(&canvas, {1.f, 2.f, 0.f});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject().parent(), &canvas);
    EXPECT_EQ(a->gameObject().position2D(), (engine::Vec2{1.f, 2.f}));
    JPoolItem* b = pool.Get(nullptr, {});
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);

    IJPool& asPool = *a;
    asPool.ReturnToPool();
    asPool.ReturnToPool();  // twice is once
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(a->InPool());
    // A second entry for the same object would let two later Get calls hand it to two users at
    // once.
    EXPECT_EQ(pool.FreeCount(), 1u);

    // Reuse must clear what the last user left: the object was under the canvas at (1, 2) and now
    // has no parent and sits at (5, 0).
    JPoolItem* again = pool.Get(nullptr, {5.f, 0.f, 0.f});
    EXPECT_EQ(again, a);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    EXPECT_EQ(a->gameObject().parent(), nullptr);
    EXPECT_EQ(a->gameObject().position2D(), (engine::Vec2{5.f, 0.f}));
    EXPECT_FALSE(a->InPool());
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST_F(JPoolTest, DestroyedObjectsLeaveThePool) {
    JPoolItem* a = pool.Get(nullptr, {});
    JPoolItem* b = pool.Get(nullptr, {});
    b->ReturnToPool();
    // One object is destroyed while in use and the other while free, so the pool must forget
    // objects in both states. The counts are read after a Tick, which lets the destruction take
    // effect.
    a->DestroyThis();
    world.Destroy(b->gameObject());  // destroyed by the scene while waiting in the pool
    world.Tick(0.02f);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.FreeCount(), 0u);
    pool.Get(nullptr, {});
    EXPECT_EQ(made, 3) << "a destroyed object is never handed out again";
}

TEST_F(JPoolTest, FactoryItemsKeepTheirOwnPoolComponent) {
    JPool coins(world, [](engine::World& w) {
        engine::Object& o = w.CreateObject("coin");
        o.AddComponent<CoinFly>();
        return &o;
    });
    JPoolItem* item = coins.Get(nullptr, {});
    EXPECT_NE(dynamic_cast<CoinFly*>(item), nullptr);
    // Two components here would mean that the pool had added its own item beside the CoinFly.
    EXPECT_EQ(item->gameObject().components().size(), 1u);
}

TEST_F(JPoolTest, FailuresAreLoggedNotFatal) {
    prefs_test::LogCapture log;
    JPool broken(world, [](engine::World&) -> engine::Object* { return nullptr; });
    EXPECT_EQ(broken.Get(nullptr, {}), nullptr);
    // The inner block ends the pool while its object lives on in the world, which leaves the item
    // with nowhere to return to. It is still switched off, so it does not stay visible in the
    // scene.
    JPoolItem* orphan;
    {
        JPool shortLived(world, [](engine::World& w) { return &w.CreateObject("toast"); });
        orphan = shortLived.Get(nullptr, {});
    }
    orphan->ReturnToPool();  // its pool is gone
    EXPECT_FALSE(orphan->gameObject().activeSelf());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("factory made no object"));
    EXPECT_TRUE(log.Contains("has no pool"));
}

}  // namespace
