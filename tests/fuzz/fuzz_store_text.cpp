// Text values in the save store: the currencies (decimal text), a date (JSON text), and the
// ints beside them taken from the same bytes; read back by the game at start, dumped as
// --prefs-dump dumps them, changed from the debug panel, used by the mode unlocks, and for a
// share of the inputs shown on the level list.
#include <cstring>
#include <functional>
#include <map>

#include "engine/core/JsonText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/DescribeCurrencies.h"
#include "src/levels/ModeTable.h"
#include "src/levels/ModeUnlockManager.h"
#include "src/levels/SaveLoadLevel.h"
#include "src/save/DateTime.h"
#include "src/save/DumpPreferences.h"
#include "src/save/JSaveCore.h"
#include "src/save/KeySave.h"
#include "src/ui/levelselect/UILevelList.h"
#include "src/ui/levelselect/UIUnlockMode.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr const char* kDateKey = "Fuzz_Date";
constexpr const char* kMapKey = "Fuzz_Map";

void Run(std::string_view input) {
    // The game's own store (in memory), emptied for each input.
    engine::PreferenceStore* store = &engine::PlayerPrefs::Current();
    store->DeleteAll();
    const std::string text(input);
    for (std::string_view key : {KeySave::KEY_COIN, KeySave::KEY_HINT_ITEM,
                                 KeySave::KEY_COMPASS_ITEM, KeySave::KEY_HOURGLASS_ITEM})
        store->SetString(key, text);
    store->SetString(kDateKey, text);
    store->SetString(kMapKey, text);
    store->SetString(UIUnlockMode::keyLastTimeShow, text);
    // Ints from the first bytes: progress and last levels at any value, the largest included.
    int number = 0;
    std::memcpy(&number, text.data(), std::min(text.size(), sizeof number));
    for (const ModeRow& row : ModeTable::Rows()) {
        store->SetInt(row.progressKey, number);
        store->SetInt(row.lastPlayKey, number ^ 1);
    }
    CurrencyManager::Instance().Reload();
    CurrencyManager::Instance().CoinModule().AddCurrency(1, false);
    SaveLoadLevel::Instance().Reload();
    (void)JSaveCore::Load<DateTime>(kDateKey, DateTime{});
    (void)JSaveCore::Load<std::map<std::string, int>>(kMapKey, {});
    DateTime date;
    (void)DateTime::TryParseIso8601(text, date);
    (void)DumpText(DumpPreferences(*store));
    (void)engine::DumpJson(DescribeCurrencies(*store));
    JSaveCore::ModifyData(KeySave::KEY_COIN, text);
    engine::World& world = fuzz::Game().world();
    auto& holder = world.CreateObject("DDOL");
    holder.AddComponent<ModeUnlockManager>();
    world.RunPendingStarts();
    if (ModeUnlockManager::instance) ModeUnlockManager::instance->CheckUnlockModes();
    fuzz::ClearWorld();
    // The level list (and the unlock pop-up's saved time) on these values, every mode, for one
    // input in sixty-four: by far the costliest step, and most values read alike there.
    if (std::hash<std::string_view>()(input) % 64 == 0 && world.scenes().LoadSceneNow("Main") &&
        UILevelList::Instance)
        for (const ModeRow& row : ModeTable::Rows()) {
            UILevelList::Instance->Init(row.mode);
            fuzz::Play(2);
        }
    fuzz::ClearWorld();
    store->DeleteAll();
}

}  // namespace

const FuzzTarget kFuzzTarget = {"store_text", fuzz::StartGame, Run, "tests/fuzz/seeds/store_text"};
