/*
 * Looks up a service by its interface on each call and forwards to it, or falls back to a default
 * or to doing nothing when the lookup gives null. No pointer is held between calls, so a module
 * may be installed or replaced between them.
 */
#include "src/levelplay/seams/LevelplaySeams.h"

namespace Seams {

GameSceneState SceneState(const engine::World& world) {
    auto* s = world.Service<IGameScreen>();
    return s ? s->SceneState() : GameSceneState::OnGameplay;
}

BoosterType CurrentBooster(const engine::World& world) {
    auto* b = world.Service<IBoosterState>();
    return b ? b->CurrentBoosterType() : BoosterType::None;
}

GameMode CurrentMode(const engine::World& world) {
    auto* f = world.Service<ILevelFlow>();
    return f ? f->CurrentMode() : GameMode::Normal;
}

bool IsMenuOverLevel(const engine::World& world) {
    auto* m = world.Service<IMenuState>();
    // A missing menu service short-circuits to false, and the spinner is asked only when the shop
    // is closed.
    return m && (m->IsShopOpen() || m->IsSpinnerOpen());
}

bool CheckPlayEffectOnGoal(engine::World& world) {
    auto* h = world.Service<IHandSkin>();
    // The call both plays the effect and reports it, so it is not a query to repeat freely.
    return h && h->CheckPlayEffectOnGoal();
}

void WinPanel(engine::World& world) {
    if (auto* s = world.Service<IGameScreen>()) s->WinPanel();
}

void LosePanel(engine::World& world) {
    if (auto* s = world.Service<IGameScreen>()) s->LosePanel();
}

void HideUIMenuOnGameplay(engine::World& world, bool hide) {
    if (auto* s = world.Service<IGameScreen>()) s->HideUIMenuOnGameplay(hide);
}

void ShowBoosterBox(engine::World& world, bool show, bool animate) {
    if (auto* b = world.Service<IBoosterState>()) b->ShowBoosterBox(show, animate);
}

void OnLevelInitialised(engine::World& world) {
    if (auto* h = world.Service<IHintLine>()) h->InitHint();
    if (auto* s = world.Service<IHandSkin>()) s->InitHandSkin();
    auto* flow = world.Service<ILevelFlow>();
    auto* offer = world.Service<ISkinOffer>();
    // The offer needs the level number from the flow, so it is skipped unless both services are
    // present; the hint and the skin above do not depend on each other.
    if (flow && offer) offer->PreloadAdIfDue(flow->CurrentLevel());
}

void Play(engine::World& world, Sound sound) {
    auto* s = world.Service<ILevelSounds>();
    if (!s) return;
    // There is no default case: a new Sound value needs its own case here, or it plays nothing.
    switch (sound) {
        case Sound::Rope:
            s->PlayRope();
            break;
        case Sound::GrabFail:
            s->PlayGrabFail();
            break;
        case Sound::GrabWin:
            s->PlayGrabWin();
            break;
        case Sound::ReverseRope:
            s->PlayReverseRope();
            break;
        case Sound::Collect:
            s->PlayCollect();
            break;
    }
}

}  // namespace Seams
