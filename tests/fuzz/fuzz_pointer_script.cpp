// A pointer script as --input reads it, played on the first level.
#include <memory>

#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelSession.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Parses the input as a pointer script and, when it parses and the level opens, steps the game
// under it until the script is done or 240 frames have passed.
void Run(std::string_view input) {
    std::string error;
    auto script = engine::InputScript::FromText(std::string(input), "script.json", error);
    engine::Runtime& game = fuzz::Game();
    if (script && LevelSession::Open(game, "Normal_01", "", error)) {
        // The script moves into the runtime here, so the loop asks game.inputScript(), not the
        // emptied local, whether it is done.
        game.SetInputScript(std::make_unique<engine::InputScript>(std::move(*script)));
        for (int frame = 0; frame < 240 && !game.inputScript()->done(); ++frame)
            game.StepHeadless();
        fuzz::Play(2);
        game.SetInputScript(nullptr);
    }
    fuzz::ClearWorld();
}

}  // namespace

const FuzzTarget kFuzzTarget = {
    "pointer_script", fuzz::StartGame, Run,
    "tests/fuzz/seeds/pointer_script;tests/unit/engine/input/data/drag.json"};
