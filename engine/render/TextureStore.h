#pragma once
// Pictures for drawing: PNG files (cached by path) and surfaces made at run time (text).
// Pixels stay in system memory; the matching SDL texture is made on first use for the
// renderer that draws, and made again when that renderer changes.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Resources;

class TextureStore {
  public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    /// Asset paths are resolved below this folder (not owned; null = paths as given).
    void SetResources(Resources* resources) { resources_ = resources; }
    /// A PNG by asset path ("textures/rope.png"), cached. Returns 0 and sets `error` when it
    /// cannot be read; the failure is logged once and remembered, so it is not retried.
    TextureId LoadPng(const std::string& path, std::string& error);
    /// Takes ownership of `surface`; returns its id (0 for null).
    TextureId Add(SDL_Surface* surface);
    /// Frees a texture made with Add.
    void Release(TextureId id);
    /// Size in pixels (0 for an unknown id).
    int width(TextureId id) const;
    int height(TextureId id) const;
    /// The SDL texture of `id` for `target` (owned by the store), or null.
    SDL_Texture* Get(TextureId id, SDL_Renderer* target);
    /// Frees every SDL texture (pixels stay): call before the renderer they belong to goes.
    void DropTextures();
    /// Counts pictures added and released: an id may come back with other pixels after a
    /// release, so geometry naming the same ids is the same picture only while this holds.
    std::uint64_t changes() const { return changes_; }

  private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
    };
    /// True when `id` names a texture that was added and not released.
    bool Live(TextureId id) const;

    Resources* resources_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<TextureId> free_;
    std::unordered_map<std::string, TextureId> byPath_;
    std::unordered_map<std::string, std::string> failed_;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
