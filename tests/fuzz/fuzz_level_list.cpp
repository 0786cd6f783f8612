// A mode's level list: read into the catalogue, checked as --validate checks it, resolved as
// --level resolves a level, and, for a share of the inputs (the costly steps, the same for most
// lists), shown on the level list (one in four) and its first level opened (one in eight).
#include <functional>

#include "engine/core/JsonText.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelCatalogueCheck.h"
#include "src/devtools/LevelSession.h"
#include "src/levels/LevelSceneSetting.h"
#include "src/levels/ModeTable.h"
#include "src/levels/PrepareLevels.h"
#include "src/ui/levelselect/UILevelList.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(std::string_view input) {
    std::string error;
    if (auto doc = engine::ParseJsonText(input, "list.json", error)) {
        LevelSceneSetting setting;
        LevelSceneSetting::FromJson(*doc, setting, error);
    }
    const auto rows = ModeTable::Rows();
    const std::size_t h = std::hash<std::string_view>()(input);
    const ModeRow& row = rows[h % rows.size()];
    const std::size_t share = h / rows.size();
    const std::string file = "resources/" + std::string(row.listPath) + ".json";
    fuzz::WriteAsset(file, input);
    engine::Runtime& game = fuzz::Game();
    PrepareLevels::Instance().Load(&game.resources());
    (void)CheckLevelCatalogue(game.resources());
    for (const char* n : {"1", "2", "25", "2147483647"})
        (void)ResolveLevelArg(std::string(row.name) + ":" + n, PrepareLevels::Instance(), error);
    if (share % 4 == 0 && game.world().scenes().LoadSceneNow("Main") && UILevelList::Instance) {
        UILevelList::Instance->Init(row.mode);
        fuzz::Play(5);
    }
    fuzz::ClearWorld();
    std::string scene;
    if (share % 8 == 1 && LevelSession::SceneNameOf(std::string(row.name) + ":1", scene, error) &&
        LevelSession::Open(game, scene, "", error))
        fuzz::Play(5);
    fuzz::ClearWorld();
    fuzz::RestoreAsset(file);
    PrepareLevels::Instance().Load(&game.resources());
}

}  // namespace

const FuzzTarget kFuzzTarget = {"level_list", fuzz::StartGame, Run,
                                "assets/resources/LevelSetting"};
