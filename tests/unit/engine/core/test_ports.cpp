// The port registry: installed providers stack, a handle that goes uninstalls exactly its own
// provider, and callers always get something (the inert default when nothing is installed).
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ports.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A port used by the tests. Its nested Inert is the default that callers get when nothing is
// installed; it is only declared here because it derives from IClock, which must be complete
// first.
class IClock {
  public:
    class Inert;
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

class IClock::Inert : public IClock {
  public:
    // A value that no provider in these tests returns, so a reading of -1 means the default
    // answered.
    int Now() const override { return -1; }
};

// A second port, there to show that installing a clock does not affect other interfaces.
class IOther {
  public:
    class Inert;
    virtual ~IOther() = default;
    virtual int Value() const = 0;
};

class IOther::Inert : public IOther {
  public:
    int Value() const override { return 0; }
};

// A provider told apart by its number. The tests read that number to see which install is on top.
struct FixedClock : IClock {
    explicit FixedClock(int v) : v(v) {}
    int Now() const override { return v; }
    int v;
};

/// A component that installs itself as the clock from Awake until it is destroyed.
class ClockComponent : public Component, public IClock {
    ZORVIK_COMPONENT(ClockComponent)
  public:
    // Install hands back a connection that ends the install when it goes. Giving it to
    // KeepUntilDestroyed ties the install to the component's destruction and not to the release of
    // its memory.
    void Awake() override { KeepUntilDestroyed(world().ports().Install<IClock>(*this)); }
    int Now() const override { return 7; }
};

int Now(const World& w) {
    return w.ports().Get<IClock>().Now();
}

}  // namespace

TEST(Ports, InstallGetAndTheDefaultBackWhenTheHandleGoes) {
    World w;
    EXPECT_EQ(Now(w), -1);
    FixedClock a(1);
    {
        // The handle's scope is the install's lifetime: when the inner block ends, the port falls
        // back to the default without an explicit call.
        Connection h = w.ports().Install<IClock>(a);
        EXPECT_EQ(&w.ports().Get<IClock>(), &a);
        EXPECT_EQ(w.ports().Get<IOther>().Value(), 0) << "another port stays inert";
        World other;
        EXPECT_EQ(Now(other), -1) << "ports belong to one world";
    }
    EXPECT_EQ(Now(w), -1);
    Connection h = w.ports().Install<IClock>(a);
    h.Disconnect();
    EXPECT_EQ(Now(w), -1);
    h.Disconnect();  // twice is harmless
    EXPECT_EQ(Now(w), -1);
}

TEST(Ports, TheNewestWinsAndEachHandleRemovesOnlyItsOwnProvider) {
    struct Case {
        const char* what;
        bool dropNewestFirst;
    } cases[] = {{"newest goes first", true}, {"oldest goes first", false}};
    for (const auto& k : cases) {
        World w;
        FixedClock a(1), b(2);
        // Held by pointer so that the two handles can be dropped in either order, which plain
        // locals could not do by scope alone.
        auto ha = std::make_unique<Connection>(w.ports().Install<IClock>(a));
        auto hb = std::make_unique<Connection>(w.ports().Install<IClock>(b));
        EXPECT_EQ(Now(w), 2) << k.what;
        if (k.dropNewestFirst) {
            hb.reset();
            EXPECT_EQ(Now(w), 1) << k.what;
        } else {
            // The older provider lies below the newest, so removing it must not change what
            // callers get.
            ha.reset();
            EXPECT_EQ(Now(w), 2) << k.what;
        }
        ha.reset();
        hb.reset();
        EXPECT_EQ(Now(w), -1) << k.what;
    }
    // The same provider twice: one handle going leaves the other install.
    World w;
    FixedClock a(1);
    // Two installs of one object are told apart by their handles. Removal by the provider's
    // address would take both away.
    Connection first = w.ports().Install<IClock>(a);
    { Connection second = w.ports().Install<IClock>(a); }
    EXPECT_EQ(Now(w), 1);
}

// Runs both install orders, because a fallback has to stay below a real provider even when it was
// installed later. As the handles go, the reading passes from 1 to 9 and then to -1.
TEST(Ports, AFallbackServesOnlyWhileNothingElseIsInstalled) {
    for (bool realFirst : {true, false}) {
        World w;
        FixedClock real(1), standIn(9);
        Connection hr, hs;
        if (realFirst) hr = w.ports().Install<IClock>(real);
        hs = w.ports().InstallFallback<IClock>(standIn);
        if (!realFirst) hr = w.ports().Install<IClock>(real);
        EXPECT_EQ(Now(w), 1) << realFirst;
        hr.Disconnect();
        EXPECT_EQ(Now(w), 9) << realFirst;
        hs.Disconnect();
        EXPECT_EQ(Now(w), -1) << realFirst;
    }
}

TEST(Ports, AMovedHandleKeepsTheInstallAndAssigningOverOneUninstallsIt) {
    World w;
    FixedClock a(1), b(2);
    Connection h = w.ports().Install<IClock>(a);
    Connection moved = std::move(h);
    h.Disconnect();  // the moved-from handle holds nothing
    EXPECT_EQ(Now(w), 1);
    Connection hb = w.ports().Install<IClock>(b);
    // Assigning over a live handle first ends the install it held. With b gone and a still
    // installed, the reading stays 1.
    hb = std::move(moved);  // b's install goes, a's is now held by hb
    EXPECT_EQ(Now(w), 1);
    // Assigning an empty connection releases the last install, the same as disconnecting it.
    hb = Connection();
    EXPECT_EQ(Now(w), -1);
}

TEST(Ports, HandlesOutliveTheirWorld) {
    FixedClock a(1);
    // Declared outside the block so that it is still connected when the world and its registry are
    // gone.
    Connection h;
    {
        World w;
        h = w.ports().Install<IClock>(a);
        Object& o = w.CreateObject("clock");
        o.AddComponent<ClockComponent>();
        EXPECT_EQ(Now(w), 7);
    }  // the world and its component go with installs still live
    h.Disconnect();
    // There is no value left to check: the test passes when the late Disconnect returns normally.
    SUCCEED();
}

TEST(Ports, AComponentsPortGoesWithTheComponentNotWithItsMemory) {
    World w;
    FixedClock a(1);
    Connection base = w.ports().Install<IClock>(a);
    Object& o = w.CreateObject("clock");
    auto& c = o.AddComponent<ClockComponent>();
    EXPECT_EQ(Now(w), 7);
    // The component installed itself over a, so once its destruction is carried out at the end of
    // the frame the reading must return to 1, not to the default.
    w.Destroy(o);
    EXPECT_EQ(Now(w), 7) << "destroy waits for the end of the frame";
    w.Tick(0.02f);
    ASSERT_TRUE(c.destroyed());  // still allocated until the scene unloads
    EXPECT_EQ(Now(w), 1);

    Object& o2 = w.CreateObject("clock 2");
    auto& c2 = o2.AddComponent<ClockComponent>();
    EXPECT_EQ(Now(w), 7);
    // This destroys only the component. Its object stays, so the port cannot depend on the object
    // going away.
    w.Destroy(c2);
    w.Tick(0.02f);
    EXPECT_EQ(Now(w), 1) << "destroying the component alone";
}
