// The setting files: the build variant, the physics layers and the item catalogue, each read
// from the input as the game reads it at start.
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/runtime/Runtime.h"
#include "src/economy/LoadItemResources.h"
#include "src/levels/VersionControl.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Gives one input to the setting readers in two ways: as parsed JSON handed straight to the
// version and physics readers, then as resource files that two singletons load. The second way
// needs its order kept: write, load, restore, load again.
void Run(std::string_view input) {
    std::string error;
    if (auto doc = engine::ParseJsonText(input, "settings.json", error)) {
        VersionSetting version;
        VersionSetting::FromJson(*doc, version, error);
        // The physics settings go into a scratch world, so the running game's world is left out of
        // it.
        engine::World scratch;
        engine::LoadPhysicsSettings(scratch, *doc, error);
    }
    engine::Runtime& game = fuzz::Game();
    for (const char* file : {"resources/VersionSetting.json", "resources/ItemResources.json"})
        fuzz::WriteAsset(file, input);
    VersionControl::Instance().Load(&game.resources());
    LoadItemResources::Instance().Load(&game.resources());
    for (const char* file : {"resources/VersionSetting.json", "resources/ItemResources.json"})
        fuzz::RestoreAsset(file);
    // Restoring the files does not touch what the singletons have already read; this second load
    // replaces the input's values before the next input.
    VersionControl::Instance().Load(&game.resources());
    LoadItemResources::Instance().Load(&game.resources());
}

}  // namespace

const FuzzTarget kFuzzTarget = {
    "settings", fuzz::StartGame, Run,
    "assets/settings;assets/resources/VersionSetting.json;assets/resources/ItemResources.json"};
