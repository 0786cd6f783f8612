#include "src/levelplay/LevelplayComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "src/levelplay/Bubble.h"
#include "src/levelplay/HandControl.h"
#include "src/levelplay/J_TestPointer.h"
#include "src/levelplay/LevelController.h"
#include "src/levelplay/PopIn.h"
#include "src/levelplay/Pulse.h"
#include "src/levelplay/RopeManager.h"
#include "src/levelplay/TriggerBase.h"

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
