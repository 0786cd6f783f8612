#include "src/levelplay/LevelplayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/hand/HandControl.h"
#include "src/levelplay/hand/J_TestPointer.h"
#include "src/levelplay/presentation/Bubble.h"
#include "src/levelplay/presentation/PopIn.h"
#include "src/levelplay/presentation/Pulse.h"
#include "src/levelplay/rope/RopeManager.h"
#include "src/levelplay/triggers/TriggerBase.h"

void RegisterLevelplayComponents(engine::ComponentRegistry& registry) {
    registry.Register<TriggerBase>();
    registry.Register<LevelController>();
    registry.Register<RopeManager>();
    registry.Register<J_TestPointer>();
    registry.Register<HandControl>();
    registry.Register<Bubble>();
    registry.Register<PopIn>();
    registry.Register<Pulse>();
}
