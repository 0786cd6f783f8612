/*
 * Blinks an object from a coroutine that walks two parallel lists of waits. Enabling the component
 * calls Init, which replaces any running routine after checking the lists; disabling it stops the
 * routine and shows the object.
 */
#include "src/levelplay/hazards/RandomActive.h"

#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/levelplay/OwnFaults.h"

namespace {

std::string Entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

}  // namespace

void RandomActive::Reflect(engine::FieldVisitor& v) {
    v.Ref("myObj", myObj);
    v.Field("timesOpen", timesOpen);
    v.Field("timesHold", timesHold);
}

void RandomActive::Validate(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    if (!myObj) f.Add(o, "myObj", "not set");
    if (myObj == o) f.Add(o, "myObj", "its own object: hiding it would stop the blinking");
    if (timesOpen.empty()) f.Add(o, "timesOpen", "empty: nothing to blink by");
    if (timesOpen.size() != timesHold.size())
        f.Add(o, "timesHold",
              Entries(timesHold.size()) + " and timesOpen " + Entries(timesOpen.size()) +
                  ": they must be as long");
    // The negated test also reports NaN.
    auto positive = [&](const char* name, const std::vector<float>& times) {
        for (std::size_t i = 0; i < times.size(); ++i)
            if (!(times[i] > 0.f))
                f.Add(o, std::string(name) + "[" + std::to_string(i) + "]",
                      "must be more than 0 seconds");
    };
    positive("timesOpen", timesOpen);
    positive("timesHold", timesHold);
}

void RandomActive::OnEnable() {
    Init();
}

void RandomActive::OnDisable() {
    Disable();
}

void RandomActive::Init() {
    // Activating can run OnEnable and so Init once more; stopping the routine after this line, not
    // before, leaves a single one running.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    StopRoutine(myRoutine);
    engine::Faults bad("");
    Validate(bad);
    if (OwnFaults::Log(kTypeName, bad, "it stays shown")) {
        Show(true);
        return;
    }
    // An inactive parent keeps this object inactive despite the activation above, and then no
    // routine starts.
    if (gameObject().activeInHierarchy()) myRoutine = StartRoutine(Routine());
}

void RandomActive::Disable() {
    StopRoutine(myRoutine);
    Show(true);
}

engine::Routine RandomActive::Routine() {
    while (gameObject().activeInHierarchy()) {
        // With timesOpen 1, 2 and timesHold 0.5, 1 the object shows from 1 to 1.5 s and from 3.5
        // to 4.5 s, then the round repeats. Init's check matters here: an empty list would loop
        // without ever waiting, and a shorter timesHold would be read past its end.
        for (std::size_t i = 0; i < timesOpen.size(); ++i) {
            co_await engine::Wait{timesOpen[i]};
            Show(true);
            co_await engine::Wait{timesHold[i]};
            Show(false);
        }
    }
    myRoutine = {};
}

void RandomActive::Show(bool shown) {
    // Init also calls this after a failed check, so myObj may be null or this very object.
    if (myObj && !myObj->IsDestroyed() && myObj != &gameObject()) myObj->SetActive(shown);
}
