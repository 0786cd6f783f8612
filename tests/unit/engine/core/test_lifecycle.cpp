// The written lifecycle order, recorded by a probe component.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Shared by the probes of a test, so the order of its lines is the order of hooks across objects,
// not only within one. A hook adds "label.Hook", such as "a.Start".
std::vector<std::string> gLog;

// Turns lifecycle hooks into log lines and changes nothing else. Reflect exposes the label, so a
// scene file can name its probes, and the empty default label lets one be built without arguments
// before its fields are read.
class Probe : public Component {
    ZORVIK_COMPONENT(Probe)
  public:
    explicit Probe(std::string l = "") : label(std::move(l)) {}
    std::string label;
    void Reflect(FieldVisitor& v) override { v.Field("label", label); }
    void Awake() override { gLog.push_back(label + ".Awake"); }
    void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
    void Start() override { gLog.push_back(label + ".Start"); }
    void FixedUpdate() override { gLog.push_back(label + ".FixedUpdate"); }
    void Update() override { gLog.push_back(label + ".Update"); }
    void LateUpdate() override { gLog.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
};

// The label goes in through the constructor because Awake and OnEnable can run inside AddComponent
// when the object is active. Setting it afterwards would leave those two lines without their
// label.
Probe& AddProbe(Object& o, const std::string& label) {
    return o.AddComponent<Probe>(label);
}

class LifecycleTest : public ::testing::Test {
  protected:
    // The log outlives a test's World, so lines left by the previous test must go before this one
    // records its own.
    void SetUp() override { gLog.clear(); }
    World world;
};

TEST_F(LifecycleTest, FrameOrderAndStartBeforeFirstUpdate) {
    // While the world is loading, an added component is not enabled on the spot. Activate does
    // that later, object by object, and this is how a scene's objects can be complete before the
    // first hook runs.
    world.BeginLoading();
    Object& a = world.CreateObject("a");
    AddProbe(a, "a");
    Object& b = world.CreateObject("b");
    AddProbe(b, "b");
    world.EndLoading();
    world.Activate(a);
    world.Activate(b);
    world.Tick(0.02f);
    // Awake and OnEnable come in pairs per object, while from Start on a phase passes over both
    // objects before the next phase begins. A single 0.02 s tick is enough for one FixedUpdate
    // here.
    std::vector<std::string> expected = {"a.Awake",  "a.OnEnable", "b.Awake",       "b.OnEnable",
                                         "a.Start",  "b.Start",    "a.FixedUpdate", "b.FixedUpdate",
                                         "a.Update", "b.Update",   "a.LateUpdate",  "b.LateUpdate"};
    EXPECT_EQ(gLog, expected);
}

TEST_F(LifecycleTest, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Object& a = world.CreateObject("a");
    AddProbe(a, "a");
    // AddProbe has already run a's Awake and OnEnable. Clearing them leaves only what the post and
    // the frame do, while a's Start is still pending.
    gLog.clear();
    // Joining first makes sure that Post has returned before the log is checked, so an empty log
    // means the work is waiting and not merely late. A joinable std::thread that is destroyed
    // unjoined would also end the program.
    std::thread([this] {
        world.mainThread().Post([this] {
            // The frame counter has moved on to 1 by the time posted work runs in the first tick,
            // so such work sees the number of the frame it runs in.
            gLog.push_back("posted in frame " + std::to_string(world.time.frameCount()));
            AddProbe(world.CreateObject("b"), "b");
        });
    }).join();
    EXPECT_TRUE(gLog.empty());  // nothing runs before the frame
    world.Tick(0.02f);
    // Before any Start, and what the work created starts in the same frame.
    std::vector<std::string> expected = {"posted in frame 1", "b.Awake",     "b.OnEnable",
                                         "a.Start",           "b.Start",     "a.FixedUpdate",
                                         "b.FixedUpdate",     "a.Update",    "b.Update",
                                         "a.LateUpdate",      "b.LateUpdate"};
    EXPECT_EQ(gLog, expected);
}

// Covers the difference between an object's own active flag and its effective state. The parent's
// switch never touches the child's own flag, which is why turning the parent on again is enough to
// bring the child back.
TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
    Object& parent = world.CreateObject("p");
    Object& child = world.CreateObject("c", &parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    gLog.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The parent's hook comes before the child's, both when disabling and when enabling.
    // Destruction goes the other way round, children first.
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    gLog.clear();
    // Neither probe has had its Start yet, so the empty log also shows that a pending Start is
    // held back while the object is inactive.
    world.Tick(0.02f);  // inactive: nothing runs
    EXPECT_TRUE(gLog.empty());
    parent.SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

// Runs `then` from its Update, after logging it like a probe.
class Switcher : public Component {
    ZORVIK_COMPONENT(Switcher)
  public:
    // Work for a single pass, run in the middle of the Update phase. It lets a test switch
    // components while the frame is walking its list.
    std::function<void()> then;
    void Update() override {
        gLog.push_back("s.Update");
        if (then) then();
        // Cleared after the call, so the next frame is a plain one and shows the settled order
        // without further switching.
        then = nullptr;
    }
};

// The frame keeps only the components that can run in its lists: one turned off leaves them
// and comes back in its attach order when turned on again, in the very pass that turns it on
// when it comes after the one that did, never twice in a pass.
TEST_F(LifecycleTest, ComponentsTurnedOffAndOnKeepTheirPlaceInTheFrame) {
    Object& a = world.CreateObject("a");
    auto& pa = AddProbe(a, "a");
    Object& s = world.CreateObject("s");
    auto& sw = s.AddComponent<Switcher>();
    Object& c = world.CreateObject("c");
    AddProbe(c, "c");
    Object& d = world.CreateObject("d");
    auto& pd = AddProbe(d, "d");
    // Runs one frame and gives the labels that got Update, in order. The dot in ".Update" matters:
    // "a.Update" matches and becomes "a", while "a.FixedUpdate" and "a.LateUpdate" do not match.
    auto updates = [&] {
        gLog.clear();
        world.Tick(0.02f);
        std::vector<std::string> out;
        for (auto& line : gLog)
            if (line.ends_with(".Update")) out.push_back(line.substr(0, line.find('.')));
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(updates(), (Names{"a", "s", "c", "d"}));
    a.SetActive(false);
    c.SetActive(false);
    // Here the component is switched off and its object d stays active. Both ways of turning off
    // must take the component out of the frame.
    pd.SetEnabled(false);
    EXPECT_EQ(updates(), (Names{"s"}));
    EXPECT_EQ(updates(), (Names{"s"}));
    // Turned back on from s's Update: c and d come after s and run in this pass, a next frame.
    sw.then = [&] {
        a.SetActive(true);
        c.SetActive(true);
        pd.SetEnabled(true);
    };
    // The walk had already passed a's place when s turned it on, so a misses this frame. Running
    // it late would break the attach order.
    EXPECT_EQ(updates(), (Names{"s", "c", "d"}));
    EXPECT_EQ(updates(), (Names{"a", "s", "c", "d"}));
    // Off and on again within the pass, or disabled and enabled: each runs once.
    sw.then = [&] {
        c.SetActive(false);
        c.SetActive(true);
        pa.SetEnabled(false);
        pa.SetEnabled(true);
    };
    // The two toggles hit both sides of the walk: c is still to come and must not be lost, while a
    // has already run and must not run again.
    EXPECT_EQ(updates(), (Names{"a", "s", "c", "d"}));
    // Turned off by s before its turn: skipped in this pass already.
    sw.then = [&] { d.SetActive(false); };
    EXPECT_EQ(updates(), (Names{"a", "s", "c"}));
    d.SetActive(true);
    EXPECT_EQ(updates(), (Names{"a", "s", "c", "d"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilFirstActiveInHierarchy) {
    Object& parent = world.CreateObject("p");
    // Switched off before the child exists, so the child is never active in the hierarchy until
    // the parent comes back, although its own flag is on.
    parent.SetActive(false);
    Object& child = world.CreateObject("c", &parent);
    Probe& p = AddProbe(child, "c");
    EXPECT_FALSE(p.awoken());
    EXPECT_TRUE(gLog.empty());
    parent.SetActive(true);
    EXPECT_TRUE(p.awoken());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
    Object& o = world.CreateObject("o");
    AddProbe(o, "o");
    Object& child = world.CreateObject("k", &o);
    AddProbe(child, "k");
    // This frame uses up the pending Start calls, so the list expected further down holds only
    // per-frame hooks and the destruction.
    world.Tick(0.02f);
    gLog.clear();
    // Destroy only requests the removal. The object stays whole and takes part in the coming
    // frame, so code that still holds it during that frame meets a working object.
    world.Destroy(o);
    EXPECT_FALSE(o.IsDestroyed());
    EXPECT_TRUE(gLog.empty());
    world.Tick(0.02f);
    EXPECT_TRUE(o.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    // This frame still updated it; children go before their parent.
    std::vector<std::string> expected = {
        "o.FixedUpdate", "k.FixedUpdate", "o.Update",    "k.Update",    "o.LateUpdate",
        "k.LateUpdate",  "k.OnDisable",   "k.OnDestroy", "o.OnDisable", "o.OnDestroy"};
    EXPECT_EQ(gLog, expected);
    // The argument true includes inactive objects, so this shows that destroyed probes are gone
    // from the search and not just filtered out as inactive.
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(LifecycleTest, FindByTypeIncludesInactiveOnlyWhenAsked) {
    Object& o = world.CreateObject("o");
    AddProbe(o, "o");
    o.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    world.BeginLoading();
    Object& o = world.CreateObject("o");
    Probe& p = AddProbe(o, "o");
    // Disabled while loading, before Activate, so the component is already off when its first hook
    // could run.
    p.SetEnabled(false);
    world.EndLoading();
    world.Activate(o);
    world.Tick(0.02f);
    // Awake depends on the object being active, not on the component being enabled. OnEnable and
    // Start do need it enabled, so the frame adds nothing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"o.Awake"}));
    gLog.clear();
    p.SetEnabled(true);
    world.Tick(0.02f);
    EXPECT_EQ(gLog.front(), "o.OnEnable");
    // Start was kept back through the disabled frame and is not lost: it runs in the first frame
    // after enabling, behind OnEnable.
    EXPECT_EQ(gLog[1], "o.Start");
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneLoad) {
    Resources res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/core/data");
    ComponentRegistry reg;
    // The loader builds components from the type names in the file, so the registry must know
    // Probe before the scene is loaded.
    reg.Register<Probe>();
    SceneLoader loader(res, reg);
    world.scenes().SetLoader(&loader);
    ASSERT_TRUE(world.scenes().LoadSceneNow("two_probes")) << world.scenes().lastErrors().front();
    Object& keeper = world.CreateObject("keeper");
    AddProbe(keeper, "keeper");
    world.DontDestroyOnLoad(keeper);
    std::string loaded;
    // The connection is kept in a variable so that it is still live when the load reports itself
    // during the tick below.
    auto conn = world.scenes().sceneLoaded.Connect([&](const std::string& n) { loaded = n; });
    world.Tick(0.02f);
    gLog.clear();
    world.scenes().LoadScene("two_probes");
    world.Tick(0.02f);
    EXPECT_EQ(loaded, "two_probes");
    EXPECT_FALSE(keeper.IsDestroyed());
    // The old scene's probes were destroyed before the new ones woke.
    auto firstAwake = std::find(gLog.begin(), gLog.end(), "first.Awake");
    auto lastDestroy = std::find(gLog.rbegin(), gLog.rend(), "second.OnDestroy");
    ASSERT_NE(firstAwake, gLog.end());
    ASSERT_NE(lastDestroy, gLog.rend());
    // base() points one past the element a reverse iterator names, so the left side is the last
    // destroy's index plus one, and the right side adds one to match. A destroy at index 3 and an
    // Awake at index 5 give 4 < 6.
    EXPECT_LT(std::distance(gLog.begin(), lastDestroy.base()),
              std::distance(gLog.begin(), firstAwake) + 1);
    // The keeper and the two probes of the freshly loaded scene. Five would mean the old pair
    // survived.
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 3u);
}

TEST_F(LifecycleTest, HeldAsyncLoadWaitsForPermission) {
    Resources res(std::string(ZORVIK_SOURCE_DIR) + "/tests/unit/engine/core/data");
    ComponentRegistry reg;
    reg.Register<Probe>();
    SceneLoader loader(res, reg);
    world.scenes().SetLoader(&loader);
    auto op = world.scenes().LoadSceneAsync("two_probes");
    // Must be set before the first tick, or the load could finish without being held.
    op->allowSceneActivation = false;
    // Several frames, so the load has time to get as far as it may and then stay there. Progress
    // rests at 0.9 and no probe can be found until permission is given.
    for (int i = 0; i < 5; ++i) world.Tick(0.02f);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 0u);
    op->allowSceneActivation = true;
    world.Tick(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.scenes().activeScene(), "two_probes");
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 2u);
}

}  // namespace
