// A small scene drawn by the software renderer: colours at known pixels (with a tolerance,
// renderers differ at edges), drawing order, letterbox bars, textures and screenshots.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace engine;
using rendertest::Near;
using rendertest::SoftwareScene;
using rendertest::Str;

namespace {

// Builds small worlds, draws them with the software renderer and compares single pixels with
// expected 0 to 255 colours. AddSprite makes the object and returns its renderer, so a test can go
// on setting fields until Draw, which has to run before pixels are read and again after a change.
// PixelAt takes a world position and Pixel takes window coordinates; the letterbox and text tests
// use the second because they look at bars or scan the whole window. Probe points sit well inside
// or outside a shape, away from its edges.
SpriteRenderer& AddSprite(World& world, Vec3 pos, SpriteShape shape, Vec2 size, Color fill,
                          int order = 0) {
    Object& o = world.CreateObject("sprite");
    o.SetPosition(pos);
    auto& s = o.AddComponent<SpriteRenderer>();
    s.sprite.shape = shape;
    s.sprite.size = size;
    s.sprite.fill = fill;
    s.sortingOrder = order;
    return s;
}

// A macro instead of a function, so that a failure is reported at the line of the probe. The
// argument is evaluated a second time for the message when the check fails.
#define EXPECT_COLOR(c, r, g, b) EXPECT_TRUE(Near(c, r, g, b)) << Str(c)

TEST(RenderScene, ShapesLinesAndOrderAtKnownPixels) {
    SoftwareScene scene(180, 320);  // 32 pixels per unit with a camera size of 5
    // 0.2 of 255 is 51, the grey that the probes below expect wherever nothing is drawn.
    scene.camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1.f};
    World& w = scene.world;
    AddSprite(w, {-1.5f, 3.5f}, SpriteShape::Rect, {2, 2}, {1, 0, 0, 1});
    AddSprite(w, {1.5f, 3.5f}, SpriteShape::Circle, {2, 2}, {0, 1, 0, 1});
    // Order: yellow has the higher sorting order though made first.
    AddSprite(w, {-1.f, 1.f}, SpriteShape::Rect, {2, 1}, {1, 1, 0, 1}, 1);
    // Yellow spans x -2 to 0 and magenta -1 to 1, so they share -1 to 0. The probe at x -0.5 tests
    // the order there, and the one at 0.5 shows that magenta was drawn at all.
    AddSprite(w, {0.f, 1.f}, SpriteShape::Rect, {2, 1}, {1, 0, 1, 1}, 0);
    // Same order: the nearer (smaller z) one is drawn last, whatever the creation order.
    AddSprite(w, {-1.f, -0.5f, 0.f}, SpriteShape::Rect, {2, 1}, {0, 1, 1, 1});
    // Overlaps the cyan sprite in x -1 to 0. It is made later but lies at z 5, behind z 0, so the
    // probe at x -0.5 must still read cyan.
    AddSprite(w, {0.f, -0.5f, 5.f}, SpriteShape::Rect, {2, 1}, {1, 0.5f, 0, 1});
    // Outline inside the edge and a top-to-bottom gradient.
    auto& framed = AddSprite(w, {-1.5f, -2.5f}, SpriteShape::RoundRect, {2, 2}, {1, 1, 1, 1});
    framed.sprite.outline = {0, 0, 0, 1};
    // The right edge is at x -0.5 and the outline grows inwards, so it fills x -0.75 to -0.5. The
    // probe at -0.6 is taken at mid-height, where the rounded corners play no part.
    framed.sprite.outlineWidth = 0.25f;
    auto& ramp = AddSprite(w, {1.5f, -2.5f}, SpriteShape::Rect, {1, 2}, {1, 0, 0, 1});
    ramp.sprite.gradient = true;
    ramp.sprite.fillBottom = {0, 0, 1, 1};
    auto& line = w.CreateObject("line").AddComponent<LineRenderer>();
    line.SetPositions({{-2.5f, -4.3f}, {2.5f, -4.3f}});
    // The line covers y -4.5 to -4.1, half the width on each side of its points, which leaves the
    // probe at -4.8 on the background.
    line.startWidth = line.endWidth = 0.4f;
    line.SetStartColor({1, 1, 1, 1});
    line.SetEndColor({1, 1, 1, 1});
    scene.Draw();

    EXPECT_COLOR(scene.PixelAt({-1.5f, 3.5f}), 255, 0, 0);
    EXPECT_COLOR(scene.PixelAt({1.5f, 3.5f}), 0, 255, 0);
    // The offset (0.9, 0.9) is about 1.27 from the centre: beyond the radius of 1, yet inside the
    // 2 by 2 box. A circle drawn as its box would fail here.
    EXPECT_COLOR(scene.PixelAt({1.5f + 0.9f, 3.5f + 0.9f}), 51, 51, 51);  // outside the circle
    EXPECT_COLOR(scene.PixelAt({-0.5f, 1.f}), 255, 255, 0);
    EXPECT_COLOR(scene.PixelAt({0.5f, 1.f}), 255, 0, 255);
    EXPECT_COLOR(scene.PixelAt({-0.5f, -0.5f}), 0, 255, 255);
    EXPECT_COLOR(scene.PixelAt({-1.5f + 0.9f, -2.5f}), 0, 0, 0);  // in the outline
    EXPECT_COLOR(scene.PixelAt({-1.5f, -2.5f}), 255, 255, 255);
    // This point is 0.05 below the top of a ramp 2 units high, so 2.5% of the way to blue: about
    // 249 red and 6 blue, which the tolerance accepts.
    EXPECT_COLOR(scene.PixelAt({1.5f, -2.5f + 0.95f}), 250, 0, 6);
    EXPECT_COLOR(scene.PixelAt({1.5f, -2.5f}), 128, 0, 128);
    EXPECT_COLOR(scene.PixelAt({1.5f, -2.5f - 0.95f}), 6, 0, 250);
    EXPECT_COLOR(scene.PixelAt({0.f, -4.3f}), 255, 255, 255);
    EXPECT_COLOR(scene.PixelAt({0.f, -4.8f}), 51, 51, 51);

    // A disabled renderer or an inactive object draws nothing.
    framed.SetEnabled(false);
    // Switches off the whole object, while the line above switches off one component. Both ways
    // have to take the sprite out of the next Draw.
    ramp.gameObject().SetActive(false);
    scene.Draw();
    EXPECT_COLOR(scene.PixelAt({-1.5f, -2.5f}), 51, 51, 51);
    EXPECT_COLOR(scene.PixelAt({1.5f, -2.5f}), 51, 51, 51);
}

TEST(RenderScene, LineEdgeIsADarkerRimThatFollowsTheLineColour) {
    SoftwareScene scene(180, 320);
    scene.camera->backgroundColor = {0.f, 0.f, 0.f, 1.f};
    auto& line = scene.world.CreateObject("rope").AddComponent<LineRenderer>();
    line.SetPositions({{-2.5f, 0.f}, {2.5f, 0.f}});
    line.startWidth = line.endWidth = 1.f;
    // The rim is added outside the line's own width: the body reaches 0.5 from the centre line and
    // the rim goes on to 0.75. Hence 0.62 is in the rim and 0.9 is past it.
    line.edgeWidth = 0.25f;
    // The rim colour is the line colour times this factor, so green 255 becomes about 128.
    line.edgeShade = 0.5f;
    line.SetStartColor({0, 1, 0, 1});
    line.SetEndColor({0, 1, 0, 1});
    scene.Draw();
    EXPECT_COLOR(scene.PixelAt({0.f, 0.f}), 0, 255, 0);
    EXPECT_COLOR(scene.PixelAt({0.f, 0.62f}), 0, 128, 0);  // in the rim above
    EXPECT_COLOR(scene.PixelAt({0.f, -0.62f}), 0, 128, 0);
    EXPECT_COLOR(scene.PixelAt({0.f, 0.9f}), 0, 0, 0);  // past it
    // A new colour (a rope turning red) brings its own darker rim.
    line.SetStartColor({1, 0, 0, 1});
    // Both ends are changed so that the colour is the same along the whole line; the probe at x 0
    // lies halfway between them.
    line.SetEndColor({1, 0, 0, 1});
    scene.Draw();
    EXPECT_COLOR(scene.PixelAt({0.f, 0.62f}), 128, 0, 0);
}

// Paints a band across the whole window, in window pixels.
struct Band : OverlayPass {
    // The corners are window pixels and run from x 0 to 320, deliberately across the bars at both
    // sides. Two triangles sharing the diagonal from a to d make up the rectangle.
    void BuildOverlay(DrawList& out, TextureStore&, TextCache&, const Screen&) override {
        SDL_Color c{255, 255, 255, 255};
        int a = out.AddVertex({0, 150}, c), b = out.AddVertex({320, 150}, c);
        int d = out.AddVertex({320, 170}, c), e = out.AddVertex({0, 170}, c);
        out.AddTriangle(a, b, d);
        out.AddTriangle(a, d, e);
    }
};

TEST(RenderScene, RaisedSpritesShowAShadowAFrontSideAndALighterTopFace) {
    SoftwareScene scene(180, 320);  // 32 pixels per unit
    scene.camera->backgroundColor = {1.f, 1.f, 1.f, 1.f};
    // The box spans x -1.5 to 1.5 and y -1 to 1. With a top face set, the fill colour is what
    // shows on the front and side bands, here 128, 64, 0.
    auto& box = AddSprite(scene.world, {0, 0}, SpriteShape::Rect, {3, 2}, {0.5f, 0.25f, 0, 1});
    box.sprite.topFace = {1.f, 0.75f, 0.5f, 1.f};
    // The top face begins 0.25 in from the side edges, at x -1.25, so the probe at -1.4 falls on
    // the side band.
    box.sprite.topInset = 0.25f;
    box.sprite.shadow = {0.f, 0.f, 0.f, 0.5f};
    // The shadow is the box moved right and down, covering x -1 to 2 and y -1.5 to 0.5. At (1.75,
    // -0.8) it shows beyond the box edge, and half-transparent black over white gives 128.
    box.sprite.shadowOffset = {0.5f, -0.5f};
    scene.Draw();
    EXPECT_COLOR(scene.PixelAt({0.f, 0.2f}), 255, 191, 128);     // the top face
    EXPECT_COLOR(scene.PixelAt({0.f, -0.85f}), 128, 64, 0);      // the front side below it
    EXPECT_COLOR(scene.PixelAt({-1.4f, 0.f}), 128, 64, 0);       // the side band
    EXPECT_COLOR(scene.PixelAt({1.75f, -0.8f}), 128, 128, 128);  // the shadow past the edge
    EXPECT_COLOR(scene.PixelAt({-1.75f, 0.8f}), 255, 255, 255);  // none on the lit side
}

TEST(RenderScene, LetterboxBarsStayBlackUnderTheWorldAndOverlays) {
    // The game rect is at most 3:4, so a height of 320 allows a width of 240 and leaves a bar of
    // 40 pixels on each side.
    SoftwareScene scene(320, 320);  // game rect x 40..280
    scene.camera->backgroundColor = {0.f, 0.5f, 0.f, 1.f};
    // Far wider than the view, so without clipping it would paint the bars. Its 2 units are 64
    // pixels high, from y 128 to 192: y 140 shows the sprite alone, 160 has the band over it and
    // 20 is plain background.
    AddSprite(scene.world, {0, 0}, SpriteShape::Rect, {100, 2}, {1, 0, 0, 1});
    Band band;
    // The scene is handed the address of a local that is destroyed before it, so the band is taken
    // out again below while both still exist.
    scene.renderer->AddOverlay(&band);
    scene.Draw();
    EXPECT_COLOR(scene.Pixel(10, 140), 0, 0, 0);
    EXPECT_COLOR(scene.Pixel(310, 140), 0, 0, 0);
    EXPECT_COLOR(scene.Pixel(80, 140), 255, 0, 0);
    EXPECT_COLOR(scene.Pixel(160, 20), 0, 128, 0);
    // The overlay covers the world inside the game rect only.
    EXPECT_COLOR(scene.Pixel(80, 160), 255, 255, 255);
    EXPECT_COLOR(scene.Pixel(10, 160), 0, 0, 0);
    scene.renderer->RemoveOverlay(&band);
    scene.Draw();
    EXPECT_COLOR(scene.Pixel(80, 160), 255, 0, 0);
}

TEST(RenderScene, TexturesFlipsAndScreenshots) {
    rendertest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "textures");
    // A 4 by 4 image, red on the left and green on the right, lets a mirrored drawing be told from
    // a plain one by two probes.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 2, 4}, right{2, 0, 2, 4};
    SDL_FillRect(png, &left, SDL_MapRGBA(png->format, 255, 0, 0, 255));
    SDL_FillRect(png, &right, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir.path() / "textures/halves.png").c_str()), 0);
    SDL_FreeSurface(png);

    // The directory passed here is the root for texture names, which is why the sprites say
    // "textures/halves.png" and the image is written first.
    SoftwareScene scene(180, 320, dir.path().string());
    auto& plain = AddSprite(scene.world, {0, 2}, SpriteShape::Rect, {2, 2}, {1, 1, 1, 1});
    plain.sprite.texture = "textures/halves.png";
    // With a size of zero the sprite takes its size from the texture: 4 pixels at 2 per unit make
    // 2 units, the same as the sprite above.
    auto& flipped = AddSprite(scene.world, {0, -2}, SpriteShape::Rect, {0, 0}, {1, 1, 1, 1});
    flipped.sprite.texture = "textures/halves.png";
    flipped.sprite.pixelsPerUnit = 2.f;  // 4 pixels -> 2 units
    flipped.flipX = true;
    scene.Draw();
    EXPECT_COLOR(scene.PixelAt({-0.5f, 2}), 255, 0, 0);
    EXPECT_COLOR(scene.PixelAt({0.5f, 2}), 0, 255, 0);
    EXPECT_COLOR(scene.PixelAt({-0.5f, -2}), 0, 255, 0);
    EXPECT_COLOR(scene.PixelAt({0.5f, -2}), 255, 0, 0);

    std::string err;
    std::string file = (dir.path() / "shot.png").string();
    ASSERT_TRUE(scene.renderer->SaveScreenshot(file, err)) << err;
    SDL_Surface* shot = IMG_Load(file.c_str());
    // Has to stop the test, because the next lines read through the pointer.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 180);
    EXPECT_EQ(shot->h, 320);
    // Converting to a known 32-bit format lets one pixel be read as one Uint32, whatever layout
    // the loader chose for the file.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // The screenshot is as large as the window, so window coordinates index it directly. At 32
    // pixels per unit, (-0.5, 2) is 16 left of and 64 above the centre (90, 160), which is pixel
    // (74, 96).
    Vec2 p = scene.camera->WorldToScreenPoint({-0.5f, 2});
    // The pitch is in bytes and may include padding, so a row is pitch / 4 values long, not
    // necessarily the width.
    Uint32 v = static_cast<Uint32*>(
        argb->pixels)[static_cast<int>(p.y) * (argb->pitch / 4) + static_cast<int>(p.x)];
    SDL_Color c;
    SDL_GetRGBA(v, argb->format, &c.r, &c.g, &c.b, &c.a);
    EXPECT_COLOR(c, 255, 0, 0);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);

    // Missing directories are not created: the call returns false and puts the reason in err.
    EXPECT_FALSE(scene.renderer->SaveScreenshot((dir.path() / "no/such/dir/x.png").string(), err));
    EXPECT_NE(err.find("could not write"), std::string::npos) << err;
}

TEST(RenderScene, TextIsDrawnInItsColourAndTagsRecolourParts) {
    SoftwareScene scene(360, 640);
    scene.camera->backgroundColor = {0, 0, 0, 1};
    Object& o = scene.world.CreateObject("label");
    o.SetPosition(Vec2{0, 2});
    auto& text = o.AddComponent<TextRenderer>();
    text.text = "HH<color=#FF0000>HH</color>";
    text.fontSize = 1.f;
    text.color = {1, 1, 1, 1};
    text.bold = true;
    scene.Draw();
    int white = 0, red = 0;
    float whiteX = 0, redX = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 360; ++x) {
            SDL_Color c = scene.Pixel(x, y);
            // Counts the pixels close to the full colour and adds up their x, so that the sum over
            // the count is the mean position. Blended glyph edges mostly fall outside the
            // tolerance of 30.
            if (Near(c, 255, 255, 255, 30)) ++white, whiteX += x;
            if (Near(c, 255, 0, 0, 30)) ++red, redX += x;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(red, 100);
    // If a colour were missing, its mean would be 0 / 0 in floating point, which is not a number,
    // and this comparison would fail as well.
    EXPECT_LT(whiteX / white, redX / red);  // the tagged part comes second
}

}  // namespace
