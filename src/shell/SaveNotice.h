#pragma once
// While the save file cannot take what the player does (a folder that cannot be written, a
// store of a newer version of the game, a write held back by another copy's lock), a short
// notice across the top of the game says so, so that nobody plays on believing it is kept.
#include "engine/render/Renderer.h"

class SaveNotice : public engine::OverlayPass {
  public:
    /// The notice's text.
    static constexpr const char* kText = "Progress is not being saved";

    /// A strip with kText at the top of the safe area while the store in use
    /// (engine::PlayerPrefs) is not saving; nothing otherwise.
    void BuildOverlay(engine::DrawList& out, engine::TextureStore& textures,
                      engine::TextCache& text, const engine::Screen& screen) override;
};
