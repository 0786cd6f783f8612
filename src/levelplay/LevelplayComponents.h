#pragma once
// Registers the level-play components for scene files.
namespace engine {
class ComponentRegistry;
}

/// Adds the triggers (TriggerBase, ColliderTrigerObj, SwitchTriggerObj, TimeTrigger,
/// TriggeredTime), the behaviours (MovingObj, MovingGoalObj, FishMovement, RandomActive), the
/// level's core (LevelController, RopeManager, J_TestPointer, HandControl, HintPause) and the
/// presentation helpers (Bubble, PopIn, Pulse, OutlinerController, ParticleManager,
/// TimeDisplayBase, UITextPlay).
void RegisterLevelplayComponents(engine::ComponentRegistry& registry);
