/*
 * Registers with the world as a system for its own lifetime, so a key press seen in the frame step
 * opens the level file again through LevelSession. A load that works clears the remembered error;
 * one that fails is logged, then drawn as a panel of world objects with its text broken into lines
 * beforehand. The runtime is held by reference and must outlive this object.
 */
#include "src/devtools/LevelFileReload.h"

#include <SDL2/SDL_keycode.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Runtime.h"
#include "src/common/JDebug.h"
#include "src/devtools/LevelSession.h"

namespace {

/// `text` broken into lines of at most `width` characters, at spaces where it can.
std::string Wrap(const std::string& text, std::size_t width) {
    std::string out, line;
    auto flush = [&] {
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            flush();
            ++i;
            continue;
        }
        // A word ends at a space or a newline. The newline is left in place for the next pass,
        // which ends the line there, so line breaks in the text survive.
        std::size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        // Cut into full-width pieces: at width 44, a 100-character path gives 44, 44 and 12, and
        // the last piece goes on as an ordinary word.
        while (word.size() > width) {  // a path longer than a line
            if (!line.empty()) flush();
            line = word.substr(0, width);
            word.erase(0, width);
            flush();
        }
        // The 1 is the joining space: at width 44, a line of 40 takes a word of 3 but not one of
        // 4.
        if (!line.empty() && line.size() + 1 + word.size() > width) flush();
        line += (line.empty() ? "" : " ") + word;
        i = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
    if (!line.empty()) flush();
    return out;
}

}  // namespace

LevelFileReload::LevelFileReload(engine::Runtime& runtime, std::string file,
                                 std::optional<GameMode> mode)
    : runtime_(runtime), file_(std::move(file)), mode_(mode) {
    runtime_.world().AddSystem(this);
}

LevelFileReload::~LevelFileReload() {
    // The world holds a pointer to this object, so it has to be taken out before the object is
    // gone.
    runtime_.world().RemoveSystem(this);
}

void LevelFileReload::Frame() {
    if (runtime_.input().GetKeyDown(SDLK_F5)) Reload();
}

bool LevelFileReload::Reload() {
    std::string error;
    if (LevelSession::Open(runtime_, "", file_, error, mode_)) {
        JDebug::SetMessage("Reloaded " + file_);
        shown_.clear();  // the panel went with the old scene
        return true;
    }
    JDebug::SetErrorMessage("F5: " + file_ + " does not load; the level being played stays:\n" +
                            error);
    ShowError(error);
    return false;
}

void LevelFileReload::ShowError(const std::string& error) {
    engine::World& world = runtime_.world();
    // Repeated failures replace the panel instead of stacking a new one on the old.
    if (engine::Object* old = world.FindByName(PANEL_NAME)) world.Destroy(*old);
    shown_ = error;
    engine::Camera* cam = engine::Camera::main(world);
    const float size = cam ? cam->orthographicSize : 10.f;
    const engine::Vec2 at = cam ? cam->gameObject().position2D() : engine::Vec2{};
    // Sized by the view, so it reads the same in a Large Map room.
    const float k = size / 10.7f;
    engine::Object& panel = world.CreateObject(PANEL_NAME);
    panel.SetPosition(at);
    // Inactive until back and text are both filled in; the panel is switched on last, so they
    // appear together.
    panel.SetActive(false);
    auto& back = panel.AddComponent<engine::SpriteRenderer>();
    back.sprite.shape = engine::SpriteShape::RoundRect;
    back.sprite.size = {11.f * k, 9.f * k};
    back.sprite.cornerRadius = 0.5f * k;
    back.sprite.fill = {0.12f, 0.1f, 0.14f, 0.92f};
    back.sprite.outline = {0.9f, 0.28f, 0.3f, 1.f};
    back.sprite.outlineWidth = 0.12f * k;
    back.sortingOrder = 2000;
    engine::Object& text = world.CreateObject("Text", &panel);
    text.SetActive(false);
    auto& t = text.AddComponent<engine::TextRenderer>();
    t.text = "This file does not load (F5 to try again):\n\n" + Wrap(error, 44);
    t.fontSize = 0.36f * k;
    t.color = {1.f, 0.96f, 0.9f, 1.f};
    t.sortingOrder = 2001;
    text.SetActive(true);
    panel.SetActive(true);
}
