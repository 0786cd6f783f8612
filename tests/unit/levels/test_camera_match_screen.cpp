/*
 * Checks how the camera's view size is fitted to the screen's shape and to the mode of the level
 * being played. Each case writes its own assets, loads a first scene to create the fitter on an
 * object that persists, then changes scene, so the fitter has to find the new camera by itself.
 * The mode comes from the list that names the scene, so the lists must be written before the
 * catalogue is loaded. The camera's colour is checked as well, since fitting may change only the
 * size.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/levels/SetCameraMatchScreen.h"

using namespace levels_test;

// Width over height is about 0.46 for 9:19.5, 0.56 for 9:16 and 0.75 for 3:4; of these only the
// first is refitted, so the limit lies between 0.46 and 0.56. The scenes author a size of 9.5.
TEST(SetCameraMatchScreen, NarrowScreensGetTheModeSizeOthersKeepTheScenes) {
    struct Case {
        const char* what;
        int w, h;
        const char* scene;
        float want;
    } cases[] = {
        {"9:19.5 phone, Normal level", 1080, 2340, "N01", 13.f},
        {"9:19.5 phone, Large Map level", 1080, 2340, "L01", 27.f},
        {"9:19.5 phone, Hard level", 1080, 2340, "H01", 13.f},
        {"9:16 phone", 1080, 1920, "L01", 9.5f},
        {"3:4 tablet", 1536, 2048, "N01", 9.5f},
    };
    for (const auto& k : cases) {
        TempAssets assets;
        assets.WriteList("N", {"N01"});
        assets.WriteList("H", {"H01"});
        assets.WriteList("E", {});
        assets.WriteList("L", {"L01"});
        for (const char* s : {"N01", "H01", "L01"})
            assets.Write(std::string("scenes/") + s + ".json",
                         R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
                             "components": [{"type": "Camera", "orthographicSize": 9.5,
                                             "backgroundColor": "#C9AE86"}]}]})");
        // Declared after `assets`, so it is destroyed first and the folder outlives everything
        // that reads from it.
        UseAssets use(assets);
        engine::ComponentRegistry registry;
        registry.Register<engine::Camera>();
        engine::SceneLoader loader(use.resources(), registry);
        engine::World world;
        world.scenes().SetLoader(&loader);
        engine::Screen screen(k.w, k.h);
        // The world is handed a pointer to a local, so the screen has to be in place before the
        // fitter asks for it.
        world.SetService<engine::Screen>(&screen);

        // The fitter lives across scenes: made in the first, used in the next.
        ASSERT_TRUE(world.scenes().LoadSceneNow("N01"));
        auto& holder = world.CreateObject("DDOL");
        world.DontDestroyOnLoad(holder);
        auto& fit = holder.AddComponent<SetCameraMatchScreen>();
        ASSERT_TRUE(world.scenes().LoadSceneNow(k.scene));
        EXPECT_EQ(fit.cam, nullptr) << k.what;  // the first scene's camera is gone

        fit.SetCameraSize();
        engine::Camera* cam = engine::Camera::main(world);
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->orthographicSize, k.want) << k.what;
        // Where the authored size is kept, the test leaves open whether the fitter has looked up
        // the camera.
        if (k.want != 9.5f) {
            EXPECT_EQ(fit.cam, cam) << k.what;
        }
        // The room's own outer-wall colour stays behind the room on every screen.
        engine::Color wall;
        ASSERT_TRUE(engine::Color::FromHex("#C9AE86", wall));
        EXPECT_EQ(cam->backgroundColor, wall) << k.what;
    }
}
