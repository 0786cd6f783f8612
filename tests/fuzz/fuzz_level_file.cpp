// A level file as --level-file opens it: loaded from anywhere on disk, started, and played
// along its own hint path when it has one.
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "src/devtools/LevelSession.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::string gFile;

void Init() {
    fuzz::StartGame();
    gFile = (fuzz::Assets().parent_path() / "level-file.json").string();
}

void Run(std::string_view input) {
    std::ofstream(gFile, std::ios::binary)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    std::string error;
    if (LevelSession::Open(fuzz::Game(), "", gFile, error)) fuzz::Play(60);
    fuzz::ClearWorld();
}

}  // namespace

const FuzzTarget kFuzzTarget = {"level_file", Init, Run,
                                "assets/scenes/levels;tests/scenes/data/levelplay/scenes"};
