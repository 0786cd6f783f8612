#include "src/devtools/LevelValidator.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Drawable.h"
#include "src/devtools/RoomCoverage.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

struct Faults {
    const std::string& file;
    std::vector<std::string> list;
    void Add(const engine::Object* o, const std::string& field, const std::string& what) {
        list.push_back(file + ": object '" + (o ? o->Path() : std::string("-")) + "' field '" +
                       field + "': " + what);
    }
};

std::string Outside(int index, const char* array, std::size_t size) {
    return std::to_string(index) + " is outside " + array + " (" + std::to_string(size) +
           (size == 1 ? " entry)" : " entries)");
}

template <class T>
std::vector<T*> All(const engine::World& world) {
    return world.FindObjectsOfType<T>(true);
}

/// The level's only `T` (named `type`), or null with a fault when it has none or several.
template <class T>
T* ExactlyOne(const engine::World& world, const char* type, Faults& f) {
    const std::vector<T*> all = All<T>(world);
    if (all.size() == 1) return all.front();
    f.Add(nullptr, type, "a level needs exactly one, found " + std::to_string(all.size()));
    return nullptr;
}

}  // namespace

std::vector<std::string> LevelValidator::Check(const engine::World& world,
                                               const std::string& file) {
    Faults f{file, {}};
    const LevelController* controller = ExactlyOne<LevelController>(world, "LevelController", f);
    if (!controller) return f.list;
    const LevelController& lc = *controller;
    const engine::Object* lco = &lc.gameObject();
    ExactlyOne<RopeManager>(world, "RopeManager", f);
    ExactlyOne<J_TestPointer>(world, "J_TestPointer", f);
    ExactlyOne<HandControl>(world, "HandControl", f);
    const std::size_t winCount = lc.wins.empty() ? (lc.win ? 1 : 0) : lc.wins.size();
    if (winCount == 0) f.Add(lco, "win", "no win picture");
    if (lc.lose.empty()) f.Add(lco, "lose", "no lose picture");
    if (!lc.gamePlay) f.Add(lco, "gamePlay", "not set");
    for (const engine::Object* o = lco; o && lc.gamePlay; o = o->parent())
        if (o == lc.gamePlay)  // hiding it would stop the result routines
            f.Add(lco, "gamePlay", "the controller must not sit inside the content it hides");

    for (TriggerBase* t : All<TriggerBase>(world)) {
        const engine::Object* o = &t->gameObject();
        const int a = t->addOn;
        switch (t->myTrigger) {
            case triggered::Win:
                if (a < 0 || a >= static_cast<int>(lc.isGoals.size()))
                    f.Add(o, "addOn", Outside(a, "isGoals", lc.isGoals.size()));
                if (a < 0 || a >= static_cast<int>(winCount))
                    f.Add(o, "addOn", Outside(a, "wins", winCount));
                if (o->tag != "Goal") f.Add(o, "tag", "a Win trigger is tagged \"Goal\"");
                break;
            case triggered::Lose:
                if (a < 0 || a >= static_cast<int>(lc.lose.size()))
                    f.Add(o, "addOn", Outside(a, "lose", lc.lose.size()));
                break;
            case triggered::SubGoal:
                if (a < 0 || a >= static_cast<int>(lc.isGoals.size()))
                    f.Add(o, "addOn", Outside(a, "isGoals", lc.isGoals.size()));
                break;
        }
        if (!o->GetComponent<engine::Collider2D>())
            f.Add(o, "components", "a trigger needs a collider");
        if (t->isVisionCol && !t->_spriteRenderer && !o->GetComponent<engine::Drawable>())
            f.Add(o, "isVisionCol", "no sprite to show as vision");
    }
    for (auto& obj : world.objects())
        if (obj->tag == "Goal" && obj->GetComponent<engine::Collider2D>() &&
            !obj->GetComponent<TriggerBase>())
            f.Add(obj.get(), "tag", "a \"Goal\" collider needs a TriggerBase");

    for (RopeManager* r : All<RopeManager>(world)) {
        const engine::Object* o = &r->gameObject();
        if (!r->startPoint) f.Add(o, "startPoint", "not set");
        if (!r->endPoint) f.Add(o, "endPoint", "not set");
        if (r->lineColorList.size() < 3)
            f.Add(o, "lineColorList", "needs at least 3 colours (normal, on goal, obstacle)");
        if (r->pullBackSpeed <= 0.f) f.Add(o, "pullBackSpeed", "must be more than 0");
        if (r->mask.empty()) f.Add(o, "mask", "no layers: the rope would wrap around nothing");
        for (const std::string& layer : r->mask)
            if (world.layers().IndexOf(layer) < 0)
                f.Add(o, "mask", "unknown layer '" + layer + "'");
    }

    const engine::Object* hint = nullptr;
    for (auto& obj : world.objects())
        if (obj->name() == "HintLine") hint = obj.get();
    if (!hint)
        f.Add(nullptr, "HintLine", "no hint path (an object named HintLine with point children)");
    else if (hint->children().size() < 2)
        f.Add(hint, "children", "a hint path needs at least 2 points");
    for (std::string& room : RoomCoverage::Check(world, file, RoomCoverage::NarrowSizeFor(file)))
        f.list.push_back(std::move(room));
    return f.list;
}
