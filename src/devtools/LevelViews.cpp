/*
 * Gives the level checks one shared answer on which camera counts, which screen shapes to test and
 * which sprites are drawn, so their results agree.
 */
#include "src/devtools/LevelViews.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/levelplay/triggers/TriggerBase.h"

namespace level_views {

const engine::Camera* MainCamera(const engine::World& world) {
    const engine::Camera* any = nullptr;
    for (engine::Camera* c : world.FindObjectsOfType<engine::Camera>(true)) {
        if (c->gameObject().tag == "MainCamera") return c;
        // Remembers the first camera as the fallback while the search for the tag goes on.
        if (!any) any = c;
    }
    return any;
}

std::vector<View> EndViews(const engine::Camera& cam, float narrowSize) {
    // Keeps the view from having no area when the camera size is zero or negative.
    const float size = std::max(cam.orthographicSize, 0.001f);
    return {{"3:4", 3.f / 4.f, size},
            {"9:16", 9.f / 16.f, size},
            {"9:16 at the narrow-screen size", 9.f / 16.f, narrowSize},
            {"9:21", 9.f / 21.f, narrowSize}};
}

bool ShownInPlay(const engine::SpriteRenderer& r) {
    if (!r.enabled()) return false;
    for (const engine::Object* o = &r.gameObject(); o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        // The cone's renderer may sit below its trigger, so each ancestor is asked.
        if (auto* t = o->GetComponent<TriggerBase>();
            t && t->isVisionCol && t->spriteRenderer_ == &r)
            return false;
    }
    return true;
}

}  // namespace level_views
