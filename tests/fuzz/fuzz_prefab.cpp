// A prefab file: one shipped prefab replaced by the input, then a level that places it (with
// its overrides) and an instance of it made at run time.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelSession.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gPrefabs;  // below prefabs/, without ".json"

void Init() {
    fuzz::StartGame();
    const fs::path dir = fuzz::Assets() / "prefabs";
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".json") {
            const std::string rel =
                fs::relative(e.path(), dir).replace_extension().generic_string();
            gPrefabs.push_back(rel);
        }
    std::sort(gPrefabs.begin(), gPrefabs.end());
}

void Run(std::string_view input) {
    const std::size_t h = std::hash<std::string_view>()(input);
    const std::string& prefab = gPrefabs[h % gPrefabs.size()];
    const std::string file = "prefabs/" + prefab + ".json";
    fuzz::WriteAsset(file, input);
    engine::Runtime& game = fuzz::Game();
    std::string error;
    const std::string level = "Normal_0" + std::to_string(1 + (h / 7) % 5);
    if (LevelSession::Open(game, level, "", error)) fuzz::Play(10);
    std::vector<std::string> errors;
    if (game.loader().Instantiate(game.world(), file, nullptr, errors)) fuzz::Play(2);
    fuzz::ClearWorld();
    fuzz::RestoreAsset(file);
}

}  // namespace

const FuzzTarget kFuzzTarget = {"prefab", Init, Run,
                                "assets/prefabs;tests/scenes/data/levelplay/prefabs"};
