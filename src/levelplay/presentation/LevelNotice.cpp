/*
 * Shows a short message on a plate that fades in, holds and fades out. Of finds the world's notice
 * or builds one, Show places it by the camera and starts the sequence, and Hide cuts it short. All
 * fading goes through Apply, which keeps the current level in alpha_ and scales the text and plate
 * alphas recorded in Awake.
 */
#include "src/levelplay/presentation/LevelNotice.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

// Above the level's play and its dressing, below the result pictures.
constexpr int kPlateOrder = 45;
// One above the plate, so the words draw over it.
constexpr int kTextOrder = 46;

}  // namespace

void LevelNotice::Reflect(engine::FieldVisitor& v) {
    v.Ref("text", text);
    v.Ref("plate", plate);
    v.Field("holdSeconds", holdSeconds);
    v.Field("fadeSeconds", fadeSeconds);
    v.Field("offset", offset);
}

void LevelNotice::Awake() {
    // Recorded before Apply(0) overwrites the colours; afterwards the original alphas could not be
    // read back.
    if (text) textAlpha_ = text->color.a;
    if (plate) plateAlpha_ = plate->color.a;
    Apply(0.f);
}

LevelNotice& LevelNotice::Of(engine::World& world) {
    if (auto* n = world.FindObjectOfType<LevelNotice>(true)) return *n;
    engine::Object& root = world.CreateObject("LevelNotice");
    engine::Object& plateObj = world.CreateObject("Plate", &root);
    auto& p = plateObj.AddComponent<engine::SpriteRenderer>();
    p.sprite.shape = engine::SpriteShape::RoundRect;
    p.sprite.size = {8.6f, 1.5f};
    p.sprite.cornerRadius = 0.75f;
    p.sprite.fill = {0.29f, 0.23f, 0.42f, 0.94f};
    p.sprite.outline = {0.13f, 0.09f, 0.2f, 1.f};
    p.sprite.outlineWidth = 0.08f;
    p.sortingOrder = kPlateOrder;
    engine::Object& textObj = world.CreateObject("Text", &root);
    auto& t = textObj.AddComponent<engine::TextRenderer>();
    t.fontSize = 0.62f;
    t.bold = true;
    t.color = {1.f, 0.96f, 0.89f, 1.f};
    t.boxSize = {8.f, 1.3f};
    t.autoSize = true;
    t.minSize = 0.3f;
    t.maxSize = 0.62f;
    t.sortingOrder = kTextOrder;
    LevelNotice* n = nullptr;
    {
        // The fields are filled before the component joins the object, so Awake finds the text and
        // plate whenever it runs.
        auto owned = std::make_unique<LevelNotice>();
        owned->text = &t;
        owned->plate = &p;
        n = owned.get();
        root.AddComponent(std::move(owned));
    }
    return *n;
}

const std::string& LevelNotice::Message() const {
    static const std::string none;
    return text ? text->text : none;
}

void LevelNotice::Show(const std::string& message) {
    if (text) text->text = message;
    // Without a main camera the notice stays where it is.
    if (const engine::Camera* cam = engine::Camera::main(world()))
        gameObject().SetPosition(cam->gameObject().position2D() + offset);
    // Leaves alpha_ untouched, so a message shown in mid-fade continues from the present opacity.
    fade_.Kill();
    auto fade = [this](float to, float seconds) {
        return engine::Tweens::To(
            gameObject(), [this] { return alpha_; }, [this](float a) { Apply(a); }, to, seconds);
    };
    // With fadeSeconds 0.5 and holdSeconds 2, the notice rises for 0.5 s, holds for 2 s and fades
    // for 0.8 s, 3.3 s in all.
    fade_ = engine::Tweens::NewSequence(world());
    fade_.Append(fade(1.f, fadeSeconds).SetEase(engine::Ease::OutQuad))
        .AppendInterval(holdSeconds)
        .Append(fade(0.f, fadeSeconds * 1.6f).SetEase(engine::Ease::InQuad))
        .SetLink(&gameObject());
}

void LevelNotice::Hide() {
    // Killed first, or the running fade would raise the alpha again.
    fade_.Kill();
    Apply(0.f);
}

void LevelNotice::Apply(float alpha) {
    alpha_ = alpha;
    // An original alpha of 0.8 at level 0.5 gives 0.4.
    if (text) text->color.a = textAlpha_ * alpha;
    if (plate) plate->color.a = plateAlpha_ * alpha;
}
