#pragma once
// The judge of a level: finds the trigger objects, registers the goals, remembers where the
// hand and the goals start, takes the triggers' reports, shows the level's result picture,
// hands the result to the result screen and puts everything back for a replay in place.
// One attempt gives one result: after a win has been shown or a loss has run, further Win and
// Lose reports are ignored until the next Init.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/common/Triggered.h"

class TriggerBase;

class LevelController : public engine::Component {
    ZORVIK_COMPONENT(LevelController)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    /// Pictures for both results and the content to hide; the controller outside it.
    void Validate(engine::Faults& faults) const override;
    void Awake() override;

    /// (Re)starts the level: triggers found and re-armed, pictures hidden, hand and goals at
    /// their first positions.
    void Init();
    /// A trigger's result. `from` is the reporting trigger when known (not owned); a goal
    /// brought home while the checklist is still open is re-armed through it.
    void SentResultTrigger(triggered result, int addOn, TriggerBase* from = nullptr);
    /// The rope hands over the trigger the hand or the rope reached; it reports its result.
    void ReceiveTriggerBtHand(TriggerBase* triggerBase);
    /// Every checklist entry is ticked (an empty checklist is).
    bool IsAllGoal() const;
    void ShowVision(bool isShow);
    /// Re-arms every trigger and clears the checklist.
    void InitTrigger();
    const std::vector<TriggerBase*>& GetAllGoal() const { return goals_; }
    void AutoFindPointer();

    /// Init has run at least once in this scene.
    bool IsInitialised() const { return isInitialised_; }
    /// A result has been shown (win) or run (loss) since the last Init.
    bool IsLevelEnded() const { return isLevelEnded_; }
    /// Whether the shown result was a win (meaningful once IsLevelEnded()).
    bool IsLevelWon() const { return isLevelWon_; }
    /// A result routine (picture, rope reset, hand reset) is still running.
    bool IsResultRoutineRunning() const;
    /// The win pictures the level shows: `wins`, or `win` alone while `wins` is empty.
    std::size_t WinPictureCount() const { return wins.empty() ? (win ? 1 : 0) : wins.size(); }

    /// Seconds from a result to the rope reset, and from there to the hand reset (game time).
    static constexpr float RESULT_STEP_TIME = 0.25f;

    // Editor values (objects are owned by the scene).
    engine::Object* pointer = nullptr;
    engine::Object* win = nullptr;
    std::vector<engine::Object*> wins;
    std::vector<engine::Object*> lose;
    engine::Object* gamePlay = nullptr;
    std::vector<bool> isGoals;
    /// Said in the level when a loot comes home while the checklist is still open, unless the
    /// open sub-goal has its own earlyReturnText.
    std::string earlyReturnText = "Switch off the alarm first!";

    // Found at run time.
    std::vector<TriggerBase*> triggers;

  private:
    void FindTriggers();
    void RegisterGoals();
    void InitPanel();
    void InitHand();
    void RepositionGoals();
    void StopWorking();
    /// True when the level ended with this win.
    bool WinGame(int rote);
    /// `from` is the obstacle that lost (null when unknown); the lose picture shows it.
    void LoseGame(int rote, TriggerBase* from);
    engine::Routine RoutineWinGame(int addOn, TriggerBase* from);
    engine::Routine RoutineLoseGame(int addOn, TriggerBase* from);
    /// The loot the win picture of ending `rote` shows.
    std::vector<TriggerBase*> StolenLoot(int rote) const;
    /// True when the entry was open until now.
    bool TickGoal(int addOn);
    /// The loot came home too early: say why in the level, and in the transcript.
    void SayChecklistOpen();
    /// Activates list[index] (a warning when out of range), lets `dress` fit it to what
    /// happened and add to its "picture" event.
    void ShowPicture(const std::vector<engine::Object*>& list, int index, const char* result,
                     const char* listName,
                     const std::function<void(engine::Object&, nlohmann::json&)>& dress);

    engine::Vec2 handPos_;
    std::vector<TriggerBase*> goals_;
    std::vector<engine::Vec2> goalsPos_;
    engine::Object* hand_ = nullptr;
    bool isInitialised_ = false;
    bool isLevelEnded_ = false;
    bool isLevelWon_ = false;
    std::vector<engine::RoutineHandle> resultRoutines_;
};
