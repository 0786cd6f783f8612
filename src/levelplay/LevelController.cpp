/*
 * Runs the attempts at one level, from the reset to the win or lose panel. Init collects the
 * triggers, picks the goals among them and hands itself to them; their results come back through
 * SentResultTrigger. A win or a loss then runs as a routine that shows the outcome, waits, and
 * puts the hand and the goals back where they started. The ended flag, set by WinGame and LoseGame
 * and cleared by Init, keeps a finished attempt from getting a second result.
 */
#include "src/levelplay/LevelController.h"

#include <algorithm>
#include <string>

#include "engine/core/Faults.h"
#include "engine/core/World.h"
#include "src/common/GameEvents.h"
#include "src/common/JDebug.h"
#include "src/common/ports/IBoosterBar.h"
#include "src/common/ports/IGameScreen.h"
#include "src/common/ports/ILevelSounds.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/ports/IHandSkin.h"
#include "src/levelplay/ports/IHintLine.h"
#include "src/levelplay/ports/ILevelFlow.h"
#include "src/levelplay/ports/ISkinOffer.h"
#include "src/levelplay/presentation/ArtCopy.h"
#include "src/levelplay/presentation/CaughtByPicture.h"
#include "src/levelplay/presentation/LevelNotice.h"
#include "src/levelplay/presentation/StolenLootPicture.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/ISwitchTrigger.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace {

// The trigger lists are filled at Init and a trigger can be destroyed during play, so loops over
// them ask this before touching an entry.
bool Alive(const TriggerBase* t) {
    return t && !t->destroyed();
}

// The result as level files name it.
const char* TriggeredName(triggered t) {
    for (const auto& [name, value] : kTriggeredNames)
        if (value == static_cast<int>(t)) return name;
    return "?";
}

}  // namespace

void LevelController::Reflect(engine::FieldVisitor& v) {
    v.Ref("pointer", pointer);
    v.Ref("win", win);
    v.RefList("wins", wins);
    v.RefList("lose", lose);
    v.Ref("gamePlay", gamePlay);
    v.Field("isGoals", isGoals);
    v.Field("earlyReturnText", earlyReturnText);
}

void LevelController::Validate(engine::Faults& f) const {
    const engine::Object* o = &gameObject();
    if (WinPictureCount() == 0) f.Add(o, "win", "no win picture");
    if (lose.empty()) f.Add(o, "lose", "no lose picture");
    if (!gamePlay) f.Add(o, "gamePlay", "not set");
    // The walk starts at the controller's own object, so a gamePlay set to that object is reported
    // as well as one further up.
    for (const engine::Object* p = o; p && gamePlay; p = p->parent())
        if (p == gamePlay)  // hiding it would stop the result routines
            f.Add(o, "gamePlay", "the controller must not sit inside the content it hides");
}

void LevelController::Awake() {
    if (!pointer) AutoFindPointer();
}

// The registered instance comes first and the world is searched only without one. If both fail,
// pointer is null, which InitHand allows for.
void LevelController::AutoFindPointer() {
    JDebug::SetMessage("AutoFindPointer");
    J_TestPointer* p = J_TestPointer::Instance;
    if (!p) p = world().FindObjectOfType<J_TestPointer>(true);
    pointer = p ? &p->gameObject() : nullptr;
}

// The order of the steps matters: RegisterGoals reads the list FindTriggers fills, and InitHand
// records or restores positions by the order of goals_. gamePlay is switched on again because a
// win or a loss hides it.
void LevelController::Init() {
    // A restart begins a fresh attempt: results still winding down belong to the old one.
    for (auto& h : resultRoutines_) StopRoutine(h);
    resultRoutines_.clear();
    isInitialised_ = true;
    isLevelEnded_ = false;
    isLevelWon_ = false;
    if (gamePlay) gamePlay->SetActive(true);
    if (auto* notice = world().FindObjectOfType<LevelNotice>(true)) notice->Hide();
    FindTriggers();
    RegisterGoals();
    InitPanel();
    InitHand();
    InitTrigger();
    const engine::Ports& ports = world().ports();
    ports.Get<IHintLine>().InitHint();
    ports.Get<IHandSkin>().InitHandSkin();
    ports.Get<ISkinOffer>().PreloadAdIfDue(ports.Get<ILevelFlow>().CurrentLevel());
}

void LevelController::FindTriggers() {
    triggers = world().FindObjectsOfType<TriggerBase>(true);
}

// Goals are stored in the reverse order of triggers: for triggers A, B, C where A and C are wins,
// goals_ is C, A. goalsPos_ is matched to this list by index, so the two must keep the same order.
void LevelController::RegisterGoals() {
    goals_.clear();
    for (auto it = triggers.rbegin(); it != triggers.rend(); ++it)
        if (Alive(*it) && (*it)->myTrigger == triggered::Win) goals_.push_back(*it);
}

// A level that sets only `win` gets a list of one, possibly null, entry, so the rest of the code
// can work with `wins` alone. WinGame takes a list of one as the checklist kind of level.
void LevelController::InitPanel() {
    if (wins.empty()) wins = {win};
    for (auto* o : wins)
        if (o) o->SetActive(false);
    for (auto* o : lose)
        if (o) o->SetActive(false);
}

// Has two jobs, chosen by handPos_. While no start is recorded it notes where the pointer and the
// goals stand; later calls, from a restart or the end of a result routine, move them back there. A
// position counts as recorded from 0.00001 away from the origin, since 1e-10 is that distance
// squared.
void LevelController::InitHand() {
    if (handPos_.SqrLength() >= 1e-10f) {
        engine::Vec3 start{handPos_, 0.f};
        if (pointer) {
            pointer->SetPosition(start);
            pointer->SetRotation(0.f);
            if (auto* p = pointer->GetComponent<J_TestPointer>()) p->targetPosition = start;
        }
        if (hand_ && !hand_->IsDestroyed()) {
            hand_->SetRotation(0.f);
            hand_->SetPosition(start);
        }
        if (HandControl::Instance) HandControl::Instance->Reset();
        RepositionGoals();
        return;
    }
    if (pointer) handPos_ = pointer->position2D();
    goalsPos_.clear();
    for (auto* g : goals_) goalsPos_.push_back(g->gameObject().position2D());
    hand_ = HandControl::Instance ? &HandControl::Instance->gameObject() : nullptr;
}

// Positions are paired with goals by index, and the shorter list sets the limit because a later
// Init may have found a different number of goals. The test comes before the decrement, so n = 3
// visits 2, 1, 0 and n = 0 visits nothing, without the unsigned index wrapping.
void LevelController::RepositionGoals() {
    const std::size_t n = std::min(goals_.size(), goalsPos_.size());
    for (std::size_t i = n; i-- > 0;)
        if (Alive(goals_[i])) goals_[i]->gameObject().SetPosition(engine::Vec3{goalsPos_[i], 0.f});
}

void LevelController::InitTrigger() {
    for (auto it = triggers.rbegin(); it != triggers.rend(); ++it)
        if (Alive(*it)) (*it)->Init(this);
    // Cleared after the triggers are initialised, so a tick made during their Init does not count.
    // The number of entries stays as the level file gave it.
    std::fill(isGoals.begin(), isGoals.end(), false);
}

void LevelController::StopWorking() {
    for (auto* t : triggers)
        if (Alive(t)) t->StopWorking();
}

// An empty checklist counts as complete, so a level without isGoals entries is won by its first
// Win report.
bool LevelController::IsAllGoal() const {
    return std::all_of(isGoals.begin(), isGoals.end(), [](bool b) { return b; });
}

void LevelController::ShowVision(bool isShow) {
    for (auto* t : triggers)
        if (Alive(t)) t->ShowVision(isShow);
}

// Calls the trigger's own SentResultTrigger, not the method of the same name in this class.
void LevelController::ReceiveTriggerBtHand(TriggerBase* triggerBase) {
    if (Alive(triggerBase)) triggerBase->SentResultTrigger();
}

// Entry point for results. The ended flag is not set here but in WinGame and LoseGame, so a Win
// that leaves the checklist open still lets later results in. A SubGoal passes even after the end.
void LevelController::SentResultTrigger(triggered result, int addOn, TriggerBase* from) {
    JDebug::SetMessage(std::string("SentResultTrigger : ") + TriggeredName(result));
    if (isLevelEnded_ && result != triggered::SubGoal) {
        // One attempt, one result: a late report (a second obstacle, a timer after a win)
        // must not start another result.
        GameEvents::Emit("ignored", {{"result", TriggeredEventName(result)}, {"addOn", addOn}});
        return;
    }
    GameEvents::Emit(TriggeredEventName(result), {{"addOn", addOn}});
    switch (result) {
        case triggered::Win:
            // The handle is kept so that Init can stop the routine and IsResultRoutineRunning can
            // ask about it.
            resultRoutines_.push_back(StartRoutine(RoutineWinGame(addOn, from)));
            break;
        case triggered::Lose:
            resultRoutines_.push_back(StartRoutine(RoutineLoseGame(addOn, from)));
            break;
        case triggered::SubGoal:
            // The tick is heard the moment it happens; the sub-goal's light shows it.
            if (TickGoal(addOn)) world().ports().Get<ILevelSounds>().PlayCollect();
            break;
    }
}

// Handles of finished routines stay in the list until the next Init, so a non-empty list alone
// does not mean that one is running.
bool LevelController::IsResultRoutineRunning() const {
    return std::any_of(resultRoutines_.begin(), resultRoutines_.end(),
                       [this](engine::RoutineHandle h) { return IsRunning(h); });
}

// True only when this call ticks an open entry, so a repeated sub-goal plays no second sound. With
// 3 entries, 0 to 2 are valid; 3 or -1 logs a line and ticks nothing.
bool LevelController::TickGoal(int addOn) {
    if (addOn < 0 || addOn >= static_cast<int>(isGoals.size())) {
        JDebug::SetWarningMessage("addOn " + std::to_string(addOn) + " is outside isGoals (" +
                                  std::to_string(isGoals.size()) + " entries); skipped");
        return false;
    }
    const bool fresh = !isGoals[addOn];
    isGoals[addOn] = true;
    return fresh;
}

// Tells the player what is still to do, using the text of the first open sub-goal that has one.
// With isGoals {true, false, false} the event lists 1 and 2; the text comes from sub-goal 1, else
// from sub-goal 2, else from the level's own earlyReturnText.
void LevelController::SayChecklistOpen() {
    std::string text;
    nlohmann::json open = nlohmann::json::array();
    for (std::size_t i = 0; i < isGoals.size(); ++i) {
        if (isGoals[i]) continue;
        open.push_back(i);
        // Comes after the push, so the remaining open entries are still listed once a text is
        // found.
        if (!text.empty()) continue;
        for (auto* t : triggers)
            if (Alive(t) && t->myTrigger == triggered::SubGoal && t->addOn == static_cast<int>(i) &&
                !t->earlyReturnText.empty()) {
                text = t->earlyReturnText;
                break;
            }
    }
    if (text.empty()) text = earlyReturnText;
    // The event goes out even when there is no text; the notice needs one.
    GameEvents::Emit("earlyReturn", {{"text", text}, {"open", open}});
    if (!text.empty()) LevelNotice::Of(world()).Show(text);
}

// Switches on one picture and lets `dress` fill it and add fields to the event before that is
// sent. A null entry inside the list still sends the event, undressed; an index outside it sends
// none.
void LevelController::ShowPicture(
    const std::vector<engine::Object*>& list, int index, const char* result, const char* listName,
    const std::function<void(engine::Object&, nlohmann::json&)>& dress) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        JDebug::SetWarningMessage("addOn " + std::to_string(index) + " is outside " + listName +
                                  " (" + std::to_string(list.size()) +
                                  " entries); no picture shown");
        return;
    }
    nlohmann::json e = {{"result", result}, {"index", index}};
    if (list[index]) {
        list[index]->SetActive(true);
        dress(*list[index], e);
    }
    GameEvents::Emit("picture", std::move(e));
}

std::vector<TriggerBase*> LevelController::StolenLoot(int rote) const {
    // Every loot of the level, or of this ending when the level has several; a switch is
    // touched on the way, not stolen.
    std::vector<TriggerBase*> out;
    // goals_ runs opposite to triggers, so walking it backwards gives the loot in the order of
    // triggers. In a level with two endings, rote 1 keeps the goals whose AddOn() is 1.
    for (auto it = goals_.rbegin(); it != goals_.rend(); ++it)
        if (Alive(*it) && !(*it)->GetComponent<ISwitchTrigger>() &&
            (wins.size() <= 1 || (*it)->AddOn() == rote))
            out.push_back(*it);
    return out;
}

// The tick must come before WinGame, which reads the checklist: with {false, true}, a Win with
// addOn 0 completes it and ends the level. If entries are still open, the player is told which,
// and the hand and goals go back all the same.
engine::Routine LevelController::RoutineWinGame(int addOn, TriggerBase* from) {
    TickGoal(addOn);
    const bool ended = WinGame(addOn);
    if (!ended) SayChecklistOpen();
    co_await engine::Wait{RESULT_STEP_TIME};
    world().ports().Get<IBoosterBar>().ShowBoosterBox(false, false);
    if (RopeManager::Instance) RopeManager::Instance->ResetRope();
    co_await engine::Wait{RESULT_STEP_TIME};
    InitHand();
    // Checked here and not earlier, because the goal may have been destroyed during the two waits.
    if (!ended && Alive(from)) {
        // The checklist is still open: the goal went home early. Let it report again once the
        // rest is done; its tick stays.
        from->isTrigger = false;
        from->beingPulled = false;
    }
}

// Follows the same steps as a win, but a loss always ends the attempt, so there is no open
// checklist to handle and `from` is not used after the waits.
engine::Routine LevelController::RoutineLoseGame(int addOn, TriggerBase* from) {
    LoseGame(addOn, from);
    co_await engine::Wait{RESULT_STEP_TIME};
    world().ports().Get<IBoosterBar>().ShowBoosterBox(false, false);
    if (RopeManager::Instance) RopeManager::Instance->ResetRope();
    co_await engine::Wait{RESULT_STEP_TIME};
    InitHand();
}

// Decides whether a Win report ends the level; false means that the checklist is still open and
// nothing was changed. With several win pictures any Win ends it at once and `rote` picks the
// ending; otherwise all entries of isGoals must be ticked.
bool LevelController::WinGame(int rote) {
    if (wins.size() > 1) {
        JDebug::SetMessage("WinGame - many goal");
    } else if (IsAllGoal()) {
        JDebug::SetMessage("WinGame - all goal " + std::to_string(isGoals.size()));
        StopWorking();
    } else {
        return false;
    }
    // Set before the picture and the panel, so a Win or Lose reported while they are being shown
    // is ignored.
    isLevelEnded_ = true;
    isLevelWon_ = true;
    const std::vector<TriggerBase*> loot = StolenLoot(rote);
    ShowPicture(wins, rote, "win", "wins", [&loot](engine::Object& pic, nlohmann::json& e) {
        auto* show = pic.GetComponent<StolenLootPicture>();
        // A picture without this component is still shown, and its event has no "loot" field.
        if (!show) return;
        show->Show(loot);
        e["loot"] = nlohmann::json::array();
        for (const TriggerBase* t : loot) e["loot"].push_back(t->gameObject().name());
    });
    // The result box shows the same loot as the picture.
    std::vector<const engine::Object*> lootArt;
    for (const TriggerBase* t : loot) lootArt.push_back(&ArtCopy::LootArt(t->gameObject()));
    if (gamePlay) gamePlay->SetActive(false);
    world().ports().Get<ILevelSounds>().PlayGrabWin();
    world().ports().Get<IGameScreen>().WinPanel(lootArt);
    return true;
}

void LevelController::LoseGame(int rote, TriggerBase* from) {
    // Set before StopWorking, so a trigger that reports a Win or Lose while being stopped cannot
    // start another result.
    isLevelEnded_ = true;
    isLevelWon_ = false;
    StopWorking();
    // Without a living trigger the kind is empty, and the picture's component is still asked to
    // show it.
    const std::string kind = Alive(from) ? from->caughtBy : "";
    ShowPicture(lose, rote, "lose", "lose", [&kind](engine::Object& pic, nlohmann::json& e) {
        if (auto* show = pic.GetComponent<CaughtByPicture>()) e["caughtBy"] = show->Show(kind);
    });
    if (gamePlay) gamePlay->SetActive(false);
    world().ports().Get<IGameScreen>().LosePanel();
}
