#pragma once
// The game as the fuzz targets play it: one headless runtime with every component of the game,
// over a private copy of the shipped assets that targets may write their inputs into.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace fuzz {

/// Starts the game (once): copies the shipped assets to a fresh folder and opens a headless
/// runtime on it with the game installed.
void StartGame();
/// The running game; StartGame first.
engine::Runtime& Game();
/// The assets copy the game reads.
const std::filesystem::path& Assets();
/// Writes `text` to `relPath` below the assets copy and forgets its parsed copy, so the next
/// load reads it.
void WriteAsset(const std::string& relPath, std::string_view text);
/// Puts the shipped file back after WriteAsset.
void RestoreAsset(const std::string& relPath);
/// Destroys every object, persistent ones too, so each input starts from an empty world.
void ClearWorld();
/// Plays `frames` headless frames; with a hint path in the scene, the finger follows it.
void Play(int frames);

}  // namespace fuzz
