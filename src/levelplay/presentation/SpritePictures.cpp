/*
 * Loads sprites into slots that follow the order of the names, and copies one onto a renderer on
 * request. Load has to run first: until then Show finds no slot and does nothing.
 */
#include "src/levelplay/presentation/SpritePictures.h"

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "src/common/JDebug.h"

void SpritePictures::Load(const engine::Component& owner, const std::vector<std::string>& names) {
    pictures_.clear();
    engine::Resources* res = owner.world().Service<engine::Resources>();
    for (const std::string& name : names) {
        engine::Sprite s;
        // This text stands when the world has no Resources service, since LoadSprite is then not
        // called.
        std::string err = "no assets to read the sprite '" + name + "' from";
        if (res && engine::LoadSprite(*res, name, s, err)) {
            pictures_.emplace_back(std::move(s));
        } else {
            JDebug::SetWarningMessage(std::string(owner.TypeName()) + " on '" +
                                      owner.gameObject().Path() + "': " + err);
            // The empty slot keeps later indexes in step: if the first of two names fails, index 1
            // still means the second.
            pictures_.emplace_back(std::nullopt);
        }
    }
}

void SpritePictures::Show(engine::SpriteRenderer* renderer, std::size_t index) const {
    if (renderer && index < pictures_.size() && pictures_[index])
        renderer->sprite = *pictures_[index];
}
