#pragma once
// Reading and writing authored component fields as JSON, through Reflect().
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

class Component;

/// A reference field waiting for every object of the scene to exist.
struct PendingRef {
    std::string where;   ///< "file: object 'X' component 'T' field 'f'" for messages
    std::string target;  ///< id or path as written
    std::string scope;   ///< prefab instance id prefix ("" at scene level)
    RefSlot slot;
    RefListSlot list;
    std::size_t index = 0;
    bool isList = false;
};

/// Applies a JSON object's fields to a component. Unknown keys, wrong types and bad enum
/// names become errors prefixed with `where`.
class JsonFieldReader final : public FieldVisitor {
  public:
    JsonFieldReader(const nlohmann::json& obj, std::string where, std::string scope,
                    std::vector<std::string>& errors, std::vector<PendingRef>& refs);
    /// Reports keys the component did not declare (call after Reflect).
    void CheckUnknown(const std::vector<std::string>& ignore);

    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, std::vector<bool>& v) override;
    void Field(const char* name, std::vector<float>& v) override;
    void Field(const char* name, std::vector<Vec2>& v) override;
    void Field(const char* name, std::vector<Color>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override;
    void EnumField(const char* name, int& v, std::span<const EnumName> names) override;
    void RefField(const char* name, const RefSlot& slot) override;
    void RefListField(const char* name, const RefListSlot& slot) override;
    void Field(const char* name, float& v, FieldRange range) override;
    void Field(const char* name, Vec2& v, FieldRange range) override;
    void Field(const char* name, std::vector<Vec2>& v, FieldRange range) override;

  private:
    /// The field's value, or null when it is absent or holds a number no float can hold (that
    /// one reported).
    const nlohmann::json* Get(const char* name);
    void Fail(const char* name, const std::string& what);

    const nlohmann::json& obj_;
    std::string where_;
    std::string scope_;
    std::vector<std::string>& errors_;
    std::vector<PendingRef>& refs_;
    std::vector<std::string> seen_;
};

/// Writes a component's fields as JSON (references as the target's id, or its path).
class JsonFieldWriter final : public FieldVisitor {
  public:
    nlohmann::json out = nlohmann::json::object();
    void Field(const char* name, bool& v) override { out[name] = v; }
    void Field(const char* name, int& v) override { out[name] = v; }
    void Field(const char* name, float& v) override { out[name] = v; }
    void Field(const char* name, std::string& v) override { out[name] = v; }
    void Field(const char* name, Vec2& v) override;
    void Field(const char* name, Vec3& v) override;
    void Field(const char* name, Color& v) override;
    void Field(const char* name, std::vector<bool>& v) override;
    void Field(const char* name, std::vector<float>& v) override { out[name] = v; }
    void Field(const char* name, std::vector<Vec2>& v) override;
    void Field(const char* name, std::vector<Color>& v) override;
    void Field(const char* name, std::vector<std::string>& v) override { out[name] = v; }
    void EnumField(const char* name, int& v, std::span<const EnumName> names) override;
    void RefField(const char* name, const RefSlot& slot) override;
    void RefListField(const char* name, const RefListSlot& slot) override;
};

/// The authored fields of `c` as a scene file holds them, through its Reflect declarations.
nlohmann::json FieldsOf(Component& c);

nlohmann::json ToJson(Vec2 v);
nlohmann::json ToJson(Vec3 v);
/// "#RRGGBBAA".
std::string ColorToHex(Color c);
/// Parses [x, y] (and [x, y, z] for Vec3); false on any other shape.
bool FromJson(const nlohmann::json& j, Vec2& v);
bool FromJson(const nlohmann::json& j, Vec3& v);
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
bool FromJson(const nlohmann::json& j, Color& c);

}  // namespace engine
