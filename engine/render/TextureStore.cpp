/*
 * Owns pictures as surfaces and creates their SDL textures when Get first needs them. An id is a
 * slot's index plus one, which leaves 0 to mean no picture. A slot is live while it has a surface;
 * Release empties it and queues its id, and Add hands queued ids out again before growing the
 * list.
 */
#include "engine/render/TextureStore.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

TextureStore::~TextureStore() {
    for (auto& e : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
}

TextureId TextureStore::LoadPng(const std::string& path, std::string& error) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    if (auto it = failed_.find(path); it != failed_.end()) {
        error = it->second;
        return 0;
    }
    std::string full = resources_ ? resources_->FullPath(path) : path;
    SDL_Surface* s = full.empty() ? nullptr : IMG_Load(full.c_str());
    if (!s) {
        error = "texture '" + path + "' could not be loaded: " +
                (full.empty() ? std::string("path leaves the assets folder") : IMG_GetError());
        // Remembering the message lets later calls for this path return the same error without
        // touching the disk or the log.
        failed_[path] = error;
        Log::Write(error);
        return 0;
    }
    TextureId id = Add(s);
    byPath_[path] = id;
    return id;
}

TextureId TextureStore::Add(SDL_Surface* surface) {
    if (!surface) return 0;
    ++changes_;
    if (!free_.empty()) {
        TextureId id = free_.back();
        free_.pop_back();
        entries_[id - 1] = {surface, nullptr};
        return id;
    }
    entries_.push_back({surface, nullptr});
    return static_cast<TextureId>(entries_.size());
}

bool TextureStore::Live(TextureId id) const {
    return id != 0 && id <= entries_.size() && entries_[id - 1].surface;
}

void TextureStore::Release(TextureId id) {
    // A second release of an emptied slot stops here, so its id is not queued twice. byPath_ is
    // not updated below, which is why ids from LoadPng must not be passed in.
    if (!Live(id)) return;
    ++changes_;
    Entry& e = entries_[id - 1];
    if (e.texture) SDL_DestroyTexture(e.texture);
    SDL_FreeSurface(e.surface);
    e = {};
    free_.push_back(id);
}

int TextureStore::width(TextureId id) const {
    return Live(id) ? entries_[id - 1].surface->w : 0;
}

int TextureStore::height(TextureId id) const {
    return Live(id) ? entries_[id - 1].surface->h : 0;
}

void TextureStore::DropTextures() {
    for (auto& e : entries_)
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
}

SDL_Texture* TextureStore::Get(TextureId id, SDL_Renderer* target) {
    if (!Live(id) || !target) return nullptr;
    // An SDL texture works only with the renderer that created it, so a new target means
    // rebuilding them from the surfaces.
    if (target != target_) {
        DropTextures();
        target_ = target;
    }
    Entry& e = entries_[id - 1];
    if (!e.texture) {
        // If creation fails the entry stays null, and the next Get tries again.
        e.texture = SDL_CreateTextureFromSurface(target, e.surface);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    return e.texture;
}

}  // namespace engine
