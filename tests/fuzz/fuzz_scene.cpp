// A scene file loaded by name, as the game loads its menus and levels, then played a little.
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view input) {
    fuzz::WriteAsset("scenes/fuzz/FuzzScene.json", input);
    if (fuzz::Game().world().scenes().LoadSceneNow("FuzzScene")) fuzz::Play(20);
    fuzz::ClearWorld();
}

}  // namespace

const FuzzTarget kFuzzTarget = {"scene", fuzz::StartGame, Run,
                                "assets/scenes;tests/scenes/data/levelplay/scenes"};
