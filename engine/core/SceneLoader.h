#pragma once
// Builds objects from scene and prefab files.
//
// An object: {"id", "name", "tag", "layer", "active", "position": [x, y(, z)], "rotation",
//             "scale": [sx, sy] | s, "components": [{"type": "T", ...fields}], "children": [...]}
// A prefab instance: {"prefab": "room/wall" (prefabs/room/wall.json), ...object keys that
//             replace the prefab's, "override": {"T": {...fields}, "Child/Path:T": {...fields},
//             "Child/Path": {"position": [x, y], ...}}, "children": [... added]}
//   A key without ':' names a component of the prefab's root when it has one, otherwise a
//   child's path whose name, tag, layer, active, position, rotation and scale it replaces.
// References are ids or name paths ("Room/Shoulder"); inside a prefab instance "x" means
// the instance's own object "x" first, and the prefab root's own id names the instance's root.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class Object;
class Resources;
class World;

struct LoadResult {
    std::vector<Object*> roots;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Deepest nesting of objects in a scene (children of children..., prefab contents included).
constexpr int kMaxObjectDepth = 64;

class SceneLoader {
  public:
    SceneLoader(Resources& resources, const ComponentRegistry& registry);
    /// Builds a scene document into `world`. On any error nothing is left in the world and
    /// every error names the file, the object and the field. With `activate` false the
    /// objects are made but not woken (for checks).
    LoadResult Build(World& world, const nlohmann::json& doc, const std::string& file,
                     bool activate = true);
    /// The scene named `name`, found by Resources::ScenePath (any depth below "scenes/").
    LoadResult LoadScene(World& world, const std::string& name, bool activate = true);
    /// Instantiates a prefab or resource template ("prefabs/x.json" or a resource path such
    /// as "DDOL") under `parent`; null with `errors` filled on failure.
    Object* Instantiate(World& world, const std::string& path, Object* parent,
                        std::vector<std::string>& errors);
    Resources& resources() { return resources_; }
    const ComponentRegistry& registry() const { return registry_; }

  private:
    struct Ctx;
    /// `level`: objects above this one.
    Object* BuildObject(Ctx& ctx, const nlohmann::json& desc, Object* parent,
                        const std::string& scope, const std::string& where, int level);
    /// The prefab's document with the instance's keys and overrides applied (the instance's
    /// own lists are left where they are); `files` gets the prefab files merged and
    /// `prefabRootId` (when given) the prefab root's own id.
    bool ExpandPrefab(Ctx& ctx, const nlohmann::json& desc, const std::string& where,
                      std::vector<std::string>& files, nlohmann::json& out,
                      std::string* prefabRootId);
    bool OverrideChild(Ctx& ctx, nlohmann::json& base, const std::string& path,
                       const nlohmann::json& keys, const std::string& where,
                       const std::string& prefab);
    void ReadTransform(Ctx& ctx, const nlohmann::json& desc, const std::string& where, Object& o);
    void Resolve(Ctx& ctx);
    LoadResult Finish(Ctx& ctx, bool activate);

    Resources& resources_;
    const ComponentRegistry& registry_;
};

}  // namespace engine
