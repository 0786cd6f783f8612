#pragma once
// A fixture for the level checks --validate runs on a built scene: the shipped components,
// prefabs and layer names, and a document built unwoken, as --validate builds it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/RenderComponents.h"
#include "src/levelplay/LevelplayComponents.h"
#include "tests/support/LogCapture.h"

namespace test_support {

class LevelCheckTest : public ::testing::Test {
  protected:
    LevelCheckTest() : resources(ZORVIK_SOURCE_DIR "/assets"), loader(resources, registry) {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        RegisterLevelplayComponents(registry);
        std::string err;
        auto settings = resources.LoadJson("settings/physics.json", err);
        EXPECT_TRUE(settings && engine::LoadPhysicsSettings(layers, *settings, err)) << err;
    }

    /// `doc` built into a new world without waking it; a load error fails the test.
    std::unique_ptr<engine::World> Build(const nlohmann::json& doc, const std::string& file) {
        auto world = std::make_unique<engine::World>();
        world->layers() = layers.layers();
        engine::LoadResult r = loader.Build(*world, doc, file, /*activate=*/false);
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        return world;
    }

    LogCapture log;
    engine::Resources resources;
    engine::ComponentRegistry registry;
    engine::SceneLoader loader;
    engine::World layers;  // holds the shipped layer names
};

}  // namespace test_support
