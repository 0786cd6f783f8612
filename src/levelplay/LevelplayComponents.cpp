/*
 * Hands the level-play component types to the component registry in one function. Each call names
 * a concrete class as its template argument, which is why the file includes the header of every
 * class it registers. Nothing is created or kept here: the registry passed in is the only thing
 * that changes.
 */
#include "src/levelplay/LevelplayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/levelplay/HintPause.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/ArmCuff.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/hazards/FishMovement.h"
#include "src/levelplay/hazards/MovingGoalObj.h"
#include "src/levelplay/hazards/MovingObj.h"
#include "src/levelplay/hazards/RandomActive.h"
#include "src/levelplay/presentation/Bubble.h"
#include "src/levelplay/presentation/CaughtByPicture.h"
#include "src/levelplay/presentation/LevelNotice.h"
#include "src/levelplay/presentation/OutlinerController.h"
#include "src/levelplay/presentation/ParticleManager.h"
#include "src/levelplay/presentation/PopIn.h"
#include "src/levelplay/presentation/Pulse.h"
#include "src/levelplay/presentation/StolenLootPicture.h"
#include "src/levelplay/presentation/SubGoalLight.h"
#include "src/levelplay/presentation/TimeDisplayBase.h"
#include "src/levelplay/presentation/UITextPlay.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/rope/RopeSegmentFlash.h"
#include "src/levelplay/triggers/ColliderTrigerObj.h"
#include "src/levelplay/triggers/SwitchTriggerObj.h"
#include "src/levelplay/triggers/TimeTrigger.h"
#include "src/levelplay/triggers/TriggerBase.h"
#include "src/levelplay/triggers/TriggeredTime.h"

// A new level-play component needs two edits in this file, its include above and a Register line
// below. The calls share no local data and none of their results is looked at, so nothing about a
// failed registration is passed back to the caller from here. The registry is taken by reference
// and stays the caller's; the function holds no pointer to it after it returns.
void RegisterLevelplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<TriggerBase>();
    registry.Register<ColliderTrigerObj>();
    registry.Register<SwitchTriggerObj>();
    registry.Register<TimeTrigger>();
    registry.Register<TriggeredTime>();
    registry.Register<MovingObj>();
    registry.Register<MovingGoalObj>();
    registry.Register<FishMovement>();
    registry.Register<RandomActive>();
    registry.Register<LevelController>();
    registry.Register<HintPause>();
    registry.Register<RopeManager>();
    registry.Register<RopeSegmentFlash>();
    registry.Register<J_TestPointer>();
    registry.Register<HandControl>();
    registry.Register<ArmCuff>();
    registry.Register<Bubble>();
    registry.Register<PopIn>();
    registry.Register<StolenLootPicture>();
    registry.Register<CaughtByPicture>();
    registry.Register<LevelNotice>();
    registry.Register<Pulse>();
    registry.Register<SubGoalLight>();
    registry.Register<OutlinerController>();
    registry.Register<ParticleManager>();
    registry.Register<TimeDisplayBase>();
    registry.Register<UITextPlay>();
}
