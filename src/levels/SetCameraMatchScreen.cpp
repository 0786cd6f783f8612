/*
 * Compares the window's width over height, measured once in Awake, with 9:16 and gives the camera
 * a fixed size when the window is narrower. The camera pointer is a cache: a scene load clears it,
 * and SetCameraSize or SetRenderCam looks it up again. Before Awake both ratios are equal, so
 * SetCameraSize changes nothing.
 */
#include "src/levels/SetCameraMatchScreen.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/common/ports/IGameScreen.h"
#include "src/levels/DataCollectScene.h"
#include "src/levels/PrepareLevels.h"

void SetCameraMatchScreen::Reflect(engine::FieldVisitor& v) {
    v.Field("normal_max", normal_max);
    v.Field("large_max", large_max);
}

void SetCameraMatchScreen::Awake() {
    ratioNormal = kRatioNormal;
    if (auto* screen = world().Service<engine::Screen>())
        ratioCurrent =
            static_cast<float>(screen->windowWidth()) / static_cast<float>(screen->windowHeight());
    cam = engine::Camera::main(world());
    // This object outlives scenes; their cameras do not.
    sceneLoaded_ =
        world().scenes().sceneLoaded.Connect([this](const std::string&) { cam = nullptr; });
}

// The handler holds `this`, so a scene load after destruction would write to a dead component.
void SetCameraMatchScreen::OnDestroy() {
    sceneLoaded_.Disconnect();
}

GameMode SetCameraMatchScreen::CheckMode() const {
    // A level file being tried is in no list: it is played in the mode the flow was given.
    if (const DataCollectScene* flow = DataCollectScene::Instance; flow && flow->isLevelFile)
        return flow->gameMode;
    return PrepareLevels::Instance().CheckGameMode(world().scenes().activeScene());
}

void SetCameraMatchScreen::SetCameraSize() {
    // A 1080 x 2400 window gives 0.45 and is resized; 1080 x 1920 gives exactly 0.5625 and keeps
    // the scene's own size.
    if (ratioNormal > ratioCurrent) {
        if (!cam) cam = engine::Camera::main(world());
        if (cam) cam->orthographicSize = CheckMode() == GameMode::LargeMap ? large_max : normal_max;
    }
}

void SetCameraMatchScreen::SetRenderCam() {
    if (!cam) cam = engine::Camera::main(world());
    world().ports().Get<IGameScreen>().SetRenderCamera(cam);
}
