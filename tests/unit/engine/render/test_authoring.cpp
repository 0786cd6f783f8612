// Drawing components authored in scene and sprite files, and what bad input does.
#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/FrameAnimator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using rendertest::Near;
using rendertest::SoftwareScene;
using rendertest::Str;

namespace {

// Runs components and sprites through the path a game's data takes: JSON text goes through the
// loader into a world, and the checks read the resulting components, the drawn pixels, or the
// error and log text. Each test gets its own temporary directory, which is also the asset root, so
// a sprite written by Write is found by LoadSprite and by an animator. The members depend on their
// order: the scene needs the directory's path, and the loader needs the scene's resources and the
// registry. Component types are registered in the constructor, before a test can call Load.
class Authoring : public ::testing::Test {
  protected:
    Authoring() : scene(180, 320, dir.path().string()), loader(scene.resources, registry) {
        RegisterRenderComponents(registry);
    }
    // The text must be well-formed JSON, since parse throws on a syntax error; the bad-input cases
    // are therefore valid JSON with wrong values. The path is only a label here, no such file is
    // written.
    LoadResult Load(const std::string& text) {
        return loader.Build(scene.world, nlohmann::json::parse(text), "scenes/test.json");
    }
    void Write(const std::string& rel, const std::string& text) {
        // An output stream does not create folders, and would fail silently without them.
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir.path() / rel) << text;
    }

    test_support::LogCapture log;
    rendertest::TempDir dir;
    SoftwareScene scene;
    ComponentRegistry registry;
    SceneLoader loader;
};

TEST_F(Authoring, SceneFieldsReachTheComponents) {
    LoadResult r = Load(R"({"objects": [
      {"name": "wall", "position": [0, 1], "components": [{"type": "SpriteRenderer",
        "shape": "roundRect", "size": [3, 0.6], "cornerRadius": 0.2, "fill": "#E9D8B4",
        "gradient": true, "fillBottom": "#C9B48E", "outline": "#6B4F33", "outlineWidth": 0.06,
        "flipX": true, "sortingOrder": 2}]},
      {"name": "rope", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 1]],
        "startWidth": 0.3, "gradient": ["#FF0000", "#00FF00", "#0000FF"],
        "gradientTimes": [0, 0.2, 1], "textureMode": "tile"}]},
      {"name": "blink", "components": [{"type": "SpriteRenderer"},
        {"type": "FrameAnimator", "colors": ["#FF0000", "#00FF00"], "fps": 4}]}
    ]})");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    auto* wall = scene.world.FindByName("wall")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(wall->sprite.shape, SpriteShape::RoundRect);
    EXPECT_EQ(wall->sprite.size, (Vec2{3, 0.6f}));
    EXPECT_TRUE(wall->sprite.gradient);
    EXPECT_TRUE(wall->flipX);
    EXPECT_EQ(wall->sortingOrder, 2);
    auto* rope = scene.world.FindByName("rope")->GetComponent<LineRenderer>();
    EXPECT_EQ(rope->positionCount(), 2);
    EXPECT_EQ(rope->textureMode, LineTextureMode::Tile);
    // The second key sits at 0.2, so pure green is expected there; evenly spaced keys would put it
    // at 0.5.
    EXPECT_NEAR(rope->colorGradient().Evaluate(0.2f).g, 1.f, 1e-5f);
    // 0.6 is halfway from the green key at 0.2 to the blue key at 1, hence half blue.
    EXPECT_NEAR(rope->colorGradient().Evaluate(0.6f).b, 0.5f, 1e-5f);
    auto* anim = scene.world.FindByName("blink")->GetComponent<FrameAnimator>();
    // Two colours at 4 frames per second last 0.5 s.
    EXPECT_FLOAT_EQ(anim->length(), 0.5f);
}

TEST_F(Authoring, BadFieldsAreNamedInTheError) {
    struct Case {
        const char* component;
        const char* field;
    };
    // Each component is a whole JSON object to be spliced into a scene; each field is a piece of
    // text the first error must contain.
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "shape": "hexagon"})", "'shape': expected one of rect"},
        {R"({"type": "SpriteRenderer", "size": 3})", "'size'"},
        {R"({"type": "LineRenderer", "textureMode": "wrap"})", "'textureMode'"},
        {R"({"type": "TextRenderer", "alignment": "middle"})", "'alignment'"},
        {R"({"type": "ParticleSystem", "particleShape": "star"})", "'particleShape'"},
        {R"({"type": "Camera", "viewportSize": [1]})", "'viewportSize'"},
    };
    for (const Case& c : cases) {
        LoadResult r = Load(std::string(R"({"objects": [{"name": "x", "components": [)") +
                            c.component + "]}]}");
        // Stops the test here if the load succeeded, because front() on an empty error list is
        // undefined.
        ASSERT_FALSE(r.ok()) << c.component;
        EXPECT_NE(r.errors.front().find(c.field), std::string::npos) << r.errors.front();
        // A rejected scene must leave no object behind. The cases share one world and the name
        // "x", so a leftover would also show up in later cases.
        EXPECT_TRUE(scene.world.FindByName("x") == nullptr);
    }
}

TEST_F(Authoring, UndrawableSpritesAreLoggedOnceAndMissingTexturesFallBackToTheShape) {
    Object& bad = scene.world.CreateObject("bad");
    auto& poly = bad.AddComponent<SpriteRenderer>();
    poly.sprite.shape = SpriteShape::Polygon;
    // Two points enclose no area, so this polygon adds nothing to the frame.
    poly.sprite.points = {{0, 0}, {1, 0}};
    Object& pic = scene.world.CreateObject("pic");
    pic.SetPosition(Vec2{0, 3});
    auto& missing = pic.AddComponent<SpriteRenderer>();
    missing.sprite.texture = "textures/missing.png";
    missing.sprite.fill = {1, 0.5f, 0, 1};
    scene.Draw();
    // A copy of the first frame; the second draw is there to show that the same faults are not
    // logged again.
    DrawList frame = scene.renderer->lastFrame();
    scene.Draw();
    EXPECT_EQ(log.Count("at least 3 points"), 1);
    EXPECT_EQ(log.Count("'bad'"), 1);
    EXPECT_EQ(log.Count("textures/missing.png"), 1);
    SDL_Color c = scene.PixelAt({0, 3});
    // A fill of 0.5 comes out near 128 in an 8-bit channel, and Near allows for rounding.
    EXPECT_TRUE(Near(c, 255, 128, 0)) << Str(c);
    EXPECT_EQ(frame.batches.size(), 1u);  // only the fallback shape, untextured
    EXPECT_EQ(frame.batches[0].texture, 0u);
}

TEST_F(Authoring, SpriteFilesLoadOrNameTheirFault) {
    Write("sprites/gem.json", R"({"shape": "polygon", "points": [[0, 1], [1, 0], [0, -1], [-1, 0]],
                                  "fill": "#33CCFF"})");
    Write("sprites/flat.json", R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})");
    Write("sprites/typo.json", R"({"shape": "circle", "colour": "#FFFFFF"})");
    Write("sprites/list.json", R"([1, 2])");
    Sprite s;
    std::string err;
    ASSERT_TRUE(LoadSprite(scene.resources, "gem", s, err)) << err;
    EXPECT_EQ(s.points.size(), 4u);
    // Keeps the good sprite's state, to compare with after each failed load.
    Sprite before = s;
    const std::pair<const char*, const char*> bad[] = {
        {"flat", "at least 3 points"},
        {"typo", "'colour': unknown field"},
        {"list", "expected an object"},
        {"nope", "nope"},
    };
    // An animator shows sprite files by name; a bad one keeps the current picture.
    Object& o = scene.world.CreateObject("gem");
    // Inactive while it is set up, so that activation starts the animator with its sprite list and
    // rate already in place.
    o.SetActive(false);
    o.AddComponent<SpriteRenderer>();
    auto& anim = o.AddComponent<FrameAnimator>();
    anim.sprites = {"gem", "nope"};
    anim.fps = 2.f;
    o.SetActive(true);
    auto* shown = o.GetComponent<SpriteRenderer>();
    EXPECT_EQ(shown->sprite.shape, SpriteShape::Polygon);
    // 0.6 s at 2 frames per second is 1.2 frames, which selects index 1, the missing file. The
    // index moves on while the gem's four points stay.
    anim.Advance(0.6f);
    EXPECT_EQ(anim.frame(), 1);
    EXPECT_EQ(shown->sprite.points.size(), 4u);
    EXPECT_EQ(log.Count("sprites/nope.json"), 1);

    for (auto& [name, part] : bad) {
        err.clear();
        EXPECT_FALSE(LoadSprite(scene.resources, name, s, err)) << name;
        EXPECT_NE(err.find(part), std::string::npos) << err;
        // A failed load leaves the caller's sprite as it was, so s still holds the gem through all
        // four cases.
        EXPECT_EQ(s.points.size(), before.points.size());
    }
}

}  // namespace
