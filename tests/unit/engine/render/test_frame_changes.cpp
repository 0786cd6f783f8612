// A window drawn frame by frame: only what changed is drawn again (or nothing, and the window
// is not presented), and what the window shows is always the whole frame as a full draw makes
// it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;
using rendertest::SoftwareScene;

namespace {

SpriteRenderer& AddSprite(World& world, Vec2 pos, Color fill, int order = 0) {
    Object& o = world.CreateObject("sprite");
    o.SetPosition(pos);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite.shape = SpriteShape::Circle;
    s.sprite.size = {1.5f, 1.5f};
    s.sprite.fill = fill;
    s.sortingOrder = order;
    return s;
}

std::vector<Uint32> Pixels(const SoftwareScene& s) {
    const auto* p = static_cast<const Uint32*>(s.surface->pixels);
    return {p, p + s.surface->h * (s.surface->pitch / 4)};
}

/// Pixels that differ between what the window shows now and a full draw of the same frame.
int OffFromAFullDraw(SoftwareScene& s) {
    const std::vector<Uint32> shown = Pixels(s);
    s.renderer->Draw();
    const std::vector<Uint32> whole = Pixels(s);
    int off = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) off += shown[i] != whole[i];
    return off;
}

TEST(FrameChanges, OnlyChangesAreDrawnAndTheWindowAlwaysShowsTheWholeFrame) {
    SoftwareScene scene(180, 320);  // 32 pixels per unit
    scene.camera->backgroundColor = {0.2f, 0.3f, 0.2f, 1.f};
    World& w = scene.world;
    SpriteRenderer& a = AddSprite(w, {-1.f, 2.f}, {1, 0, 0, 1});
    SpriteRenderer& b = AddSprite(w, {1.f, -2.f}, {0, 0, 1, 1}, 1);
    AddSprite(w, {0.5f, 1.5f}, {0, 1, 0, 0.5f}, 2);  // over a, translucent
    Object& label = w.CreateObject("label");
    label.SetPosition(Vec2{0.f, -4.f});
    auto& text = label.AddComponent<TextRenderer>();
    text.text = "12";
    text.fontSize = 1.f;
    text.color = {1, 1, 1, 1};

    ASSERT_TRUE(scene.renderer->DrawIfChanged());
    EXPECT_EQ(OffFromAFullDraw(scene), 0);
    EXPECT_FALSE(scene.renderer->DrawIfChanged());  // nothing changed: not drawn, not presented

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"moved under a translucent one",
         [&] {
             a.gameObject().SetPosition(Vec2{0.f, 1.f});
         }},
        {"recoloured",
         [&] {
             b.sprite.fill = {1, 1, 0, 1};
         }},
        {"new text", [&] { text.text = "13"; }},
        {"background",
         [&] {
             scene.camera->backgroundColor = {0.f, 0.f, 0.f, 1.f};
         }},
        {"hidden", [&] { a.SetEnabled(false); }},
        {"shown again", [&] { a.SetEnabled(true); }},
        {"lost by the window", [&] { scene.renderer->Invalidate(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_TRUE(scene.renderer->DrawIfChanged());
        EXPECT_EQ(OffFromAFullDraw(scene), 0);
        EXPECT_FALSE(scene.renderer->DrawIfChanged());
    }

    // A drift too small to see waits until it adds up past a quarter pixel.
    const float step = 0.3f * FrameDiff::kStill / 32.f;
    int drawn = 0, frames = 0;
    while (drawn == 0 && frames < 20) {
        b.gameObject().SetPosition(b.gameObject().position2D() + Vec2{step, 0.f});
        drawn += scene.renderer->DrawIfChanged();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(OffFromAFullDraw(scene), 0);

    // A drift next to a change is drawn with it: it never falls behind what the frame holds.
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        b.gameObject().SetPosition(b.gameObject().position2D() + Vec2{step, 0.f});
        a.gameObject().SetPosition(a.gameObject().position2D() + Vec2{0.f, -0.1f});
        EXPECT_TRUE(scene.renderer->DrawIfChanged());
        EXPECT_EQ(OffFromAFullDraw(scene), 0);
    }
}

TEST(FrameChanges, APieceComparesByItsOwnGeometryWhereverItSitsInTheFrame) {
    // The same triangles later in the list (something before them grew) are the same piece;
    // a new order of pieces is a new frame.
    DrawList one, two;
    one.AddVertex({0, 0}, {255, 0, 0, 255});
    one.AddVertex({10, 0}, {255, 0, 0, 255});
    one.AddVertex({0, 10}, {255, 0, 0, 255});
    one.AddTriangle(0, 1, 2);
    const std::vector<DrawPiece> onePieces{{&one, 0, 3, 0, 3}};
    for (int k = 0; k < 3; ++k) two.AddVertex({50.f + k, 50}, {0, 255, 0, 255});
    two.AddTriangle(0, 1, 2);
    two.AddVertex({0, 0}, {255, 0, 0, 255});
    two.AddVertex({10, 0}, {255, 0, 0, 255});
    two.AddVertex({0, 10}, {255, 0, 0, 255});
    two.AddTriangle(3, 4, 5);

    FrameDiff diff;
    PixelRect dirty;
    EXPECT_EQ(diff.Compare(one, onePieces, dirty), FrameDiff::Change::All);  // nothing kept
    diff.Keep(one, onePieces);
    EXPECT_EQ(diff.Compare(one, onePieces, dirty), FrameDiff::Change::None);
    // One piece more is a new order.
    EXPECT_EQ(diff.Compare(two, {{&two, 0, 3, 0, 3}, {&one, 3, 3, 3, 3}}, dirty),
              FrameDiff::Change::All);

    const std::vector<DrawPiece> twoPieces{{&two, 0, 3, 0, 3}, {&one, 3, 3, 3, 3}};
    diff.Keep(two, twoPieces);
    DrawList three = two;
    three.vertices[4].position.x = 20.f;  // the red triangle's corner moves 10 pixels
    ASSERT_EQ(diff.Compare(three, twoPieces, dirty), FrameDiff::Change::Part);
    EXPECT_EQ(dirty.x, -1);
    EXPECT_EQ(dirty.y, -1);
    EXPECT_EQ(dirty.w, 22);
    EXPECT_EQ(dirty.h, 12);
}

}  // namespace
