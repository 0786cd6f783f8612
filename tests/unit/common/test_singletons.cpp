// Plain singletons (one per type, made on first read) and SingletonMono scene components.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "src/common/SingletonMono.h"
#include "src/common/Singletons.h"

namespace {

// Counts constructor runs and is never reset, so the test below must be the first reader of
// Catalogue in the process. It is atomic because the constructor may run on any of the threads.
std::atomic<int> gMade{0};

class Catalogue : public JSingleton<Catalogue> {
  public:
    Catalogue() { ++gMade; }
    int value = 0;
};

class Other : public SingletonGeneric<Other> {};
class Old : public J_Singleton<Old> {};

TEST(SingletonTest, OneInstancePerTypeMadeOnFirstReadEvenFromManyThreads) {
    EXPECT_EQ(gMade.load(), 0) << "nothing is made before the first read";
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the vector needs no lock; the joins make the slots
    // readable here.
    std::vector<Catalogue*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Catalogue::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(gMade.load(), 1);
    EXPECT_EQ(std::set<Catalogue*>(seen.begin(), seen.end()).size(), 1u);
    Catalogue::Instance().value = 3;
    EXPECT_EQ(Catalogue::Instance().value, 3);
    // The two types are unrelated, so their addresses can be compared only as void pointers.
    EXPECT_NE(static_cast<void*>(&Other::Instance()), static_cast<void*>(&Old::Instance()));
}

class SoundControl : public SingletonMono<SoundControl> {
    ZORVIK_COMPONENT(SoundControl)
  public:
    int awakeBodies = 0;
    // RegisterSingleton returns false for a second copy, and the early return keeps that copy from
    // doing any set-up. The counter shows which instances got past it.
    void Awake() override {
        if (!RegisterSingleton()) return;
        ++awakeBodies;
    }
};

TEST(SingletonMonoTest, FirstRegistersAndASecondCopyDestroysItsObject) {
    engine::World world;
    EXPECT_EQ(SoundControl::Instance(), nullptr);
    engine::Object& first = world.CreateObject("Sound Control");
    auto& a = first.AddComponent<SoundControl>();
    engine::Object& second = world.CreateObject("Sound Control (copy)");
    auto& b = second.AddComponent<SoundControl>();
    EXPECT_EQ(SoundControl::Instance(), &a);
    // Awake has already run inside AddComponent, since no Tick has happened yet.
    EXPECT_EQ(a.awakeBodies, 1);
    EXPECT_EQ(b.awakeBodies, 0) << "the copy stops before its own set-up";
    // The copy's object is destroyed through the world, so its state is checked after a Tick. Its
    // removal must leave the first one's registration alone.
    world.Tick(0.02f);
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(SoundControl::Instance(), &a);

    world.Destroy(first);
    world.Tick(0.02f);
    EXPECT_EQ(SoundControl::Instance(), nullptr);
    auto& c = world.CreateObject("Sound Control").AddComponent<SoundControl>();
    EXPECT_EQ(SoundControl::Instance(), &c) << "a new one registers once the old one is gone";
}

TEST(SingletonMonoTest, RegistrationEndsWithTheWorld) {
    {
        engine::World world;
        world.CreateObject("Sound Control").AddComponent<SoundControl>();
        ASSERT_NE(SoundControl::Instance(), nullptr);
    }
    // The world went away without a Destroy or Tick for the object, and the registration must
    // still be cleared, or Instance would return a dangling pointer.
    EXPECT_EQ(SoundControl::Instance(), nullptr);
}

}  // namespace
