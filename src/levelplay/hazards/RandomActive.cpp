#include "src/levelplay/hazards/RandomActive.h"

#include "engine/core/World.h"
#include "src/common/JDebug.h"

void RandomActive::Reflect(engine::FieldVisitor& v) {
    v.Ref("myObj", myObj);
    v.Field("timesOpen", timesOpen);
    v.Field("timesHold", timesHold);
}

std::string RandomActive::BadTimetable() const {
    if (!myObj) return "myObj is not set";
    if (myObj == &gameObject()) return "myObj is its own object: hiding it would stop the blinking";
    if (timesOpen.empty()) return "timesOpen is empty";
    if (timesOpen.size() != timesHold.size())
        return "timesOpen has " + std::to_string(timesOpen.size()) + " entries and timesHold " +
               std::to_string(timesHold.size()) + ": they must be as long";
    for (float t : timesOpen)
        if (!(t > 0.f)) return "every time in timesOpen must be more than 0";
    for (float t : timesHold)
        if (!(t > 0.f)) return "every time in timesHold must be more than 0";
    return "";
}

void RandomActive::OnEnable() {
    Init();
}

void RandomActive::OnDisable() {
    Disable();
}

void RandomActive::Init() {
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    StopRoutine(myRoutine);
    if (const std::string bad = BadTimetable(); !bad.empty()) {
        JDebug::SetErrorMessage("RandomActive on '" + gameObject().Path() + "': " + bad +
                                "; it stays shown");
        Show(true);
        return;
    }
    if (gameObject().activeInHierarchy()) myRoutine = StartRoutine(Routine());
}

void RandomActive::Disable() {
    StopRoutine(myRoutine);
    Show(true);
}

engine::Routine RandomActive::Routine() {
    while (gameObject().activeInHierarchy()) {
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
    if (myObj && !myObj->IsDestroyed() && myObj != &gameObject()) myObj->SetActive(shown);
}
