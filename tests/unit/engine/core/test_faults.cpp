// Faults: the text a designer reads, index checks at their edges, and collection from every
// component of a scene, awake or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Faults.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

/// States one fault per declared rule it breaks: a positive speed, a route index in range.
class Patrol : public Component {
    ZORVIK_COMPONENT(Patrol)
  public:
    float speed = 1.f;
    int stop = 0;
    std::vector<int> route = {1, 2};
    // Neither check returns early, so one component can state both faults, speed first.
    void Validate(Faults& f) const override {
        if (speed <= 0.f) f.Add(&gameObject(), "speed", "must be more than 0");
        // The returned bool is not needed here, since RequireIndex adds the fault itself.
        f.RequireIndex(&gameObject(), "stop", stop, "route", route.size());
    }
};

}  // namespace

TEST(Faults, TextNamesTheFileObjectAndField) {
    World world;
    Object& room = world.CreateObject("Room");
    Object& guard = world.CreateObject("Guard", &room);
    Faults f("scenes/Vault.json");
    f.Add(&guard, "speed", "must be more than 0");
    // A fault may have no object; its line then shows '-' where the path would stand.
    f.Add(nullptr, "HintLine", "no hint path");
    ASSERT_EQ(f.list().size(), 2u);
    // Add is not given the file: each fault takes it from the name passed to the constructor.
    EXPECT_EQ(f.list()[0].file, "scenes/Vault.json");
    EXPECT_EQ(f.list()[0].object, "Room/Guard");
    EXPECT_EQ(f.list()[0].field, "speed");
    EXPECT_EQ(f.list()[0].message, "must be more than 0");
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{
                             "scenes/Vault.json: object 'Room/Guard' field 'speed': must be more "
                             "than 0",
                             "scenes/Vault.json: object '-' field 'HintLine': no hint path"}));
}

TEST(Faults, RequireIndexAcceptsExactlyTheListsEntries) {
    // Valid indexes run from 0 to size - 1, so 2 of 3 passes and 3 of 3 does not, and an empty
    // list refuses even 0. The -1 row would catch a comparison that turns the index unsigned, and
    // the 1 of 1 row the singular "entry".
    struct Case {
        int index;
        std::size_t size;
        const char* says;  // nullptr: no fault
    } cases[] = {
        {0, 1, nullptr},
        {2, 3, nullptr},
        {3, 3, "3 is outside lose (3 entries)"},
        {1, 1, "1 is outside lose (1 entry)"},
        {-1, 4, "-1 is outside lose (4 entries)"},
        {0, 0, "0 is outside lose (0 entries)"},
    };
    for (const auto& k : cases) {
        Faults f("x.json");
        // The return value and the list must agree: true exactly when no fault was added.
        EXPECT_EQ(f.RequireIndex(nullptr, "addOn", k.index, "lose", k.size), k.says == nullptr)
            << k.index << " of " << k.size;
        if (k.says) {
            // Asserted, not just expected, because reading entry 0 of an empty list would be
            // undefined.
            ASSERT_EQ(f.list().size(), 1u);
            EXPECT_EQ(f.list()[0].message, k.says);
            EXPECT_EQ(f.list()[0].field, "addOn");
        } else {
            EXPECT_TRUE(f.empty());
        }
    }
}

TEST(Faults, CollectAsksEveryComponentInObjectOrderAwakeOrNot) {
    World world;
    Object& first = world.CreateObject("First");
    // Switched off before the component is added, since adding one to an active object wakes it,
    // as the check on c below shows.
    first.SetActive(false);  // never woken: its faults still count
    Patrol& a = first.AddComponent<Patrol>();
    a.speed = 0.f;
    Object& second = world.CreateObject("Second");
    Patrol& b = second.AddComponent<Patrol>();
    // The default route has two entries, so 5 is out of range, while the default speed of 1 breaks
    // no rule.
    b.stop = 5;
    Patrol& c = second.AddComponent<Patrol>();  // sound: says nothing
    // These two confirm that the scene really holds both a sleeping and a woken component before
    // the faults are collected.
    ASSERT_FALSE(a.awoken());
    ASSERT_TRUE(c.awoken());

    Faults f("scenes/test.json");
    f.Collect(world);
    EXPECT_EQ(f.Lines(),
              (std::vector<std::string>{
                  "scenes/test.json: object 'First' field 'speed': must be more than 0",
                  "scenes/test.json: object 'Second' field 'stop': 5 is outside route (2 entries)",
              }));
}
