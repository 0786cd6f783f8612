#pragma once
// Authored fields of components. Each component declares its fields once in Reflect(); the
// same declaration serves the scene loader, the validator's messages and level descriptions.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldLimits.h"

namespace engine {

class Object;

/// One reference field: binds to an object found by id or path at load time.
struct RefSlot {
    const char* expected;               ///< what the target must carry, for messages
    std::function<bool(Object*)> bind;  ///< false when the object lacks the needed component
    std::function<Object*()> get;       ///< the bound object, or null
};

/// A list of references.
struct RefListSlot {
    const char* expected;
    std::function<void(std::size_t)> resize;
    std::function<bool(std::size_t, Object*)> bind;
    std::function<std::size_t()> size;
    std::function<Object*(std::size_t)> get;
};

using EnumName = std::pair<const char*, int>;

/// The values a number field accepts (each coordinate, for a vector), checked where files are
/// loaded; the common ones follow WorldLimits.
struct FieldRange {
    float lo;
    float hi;
    /// `lo` itself is refused: (lo, hi] rather than [lo, hi].
    bool aboveLo = false;
    constexpr bool Holds(float v) const { return (aboveLo ? v > lo : v >= lo) && v <= hi; }
    /// "[-10000, 10000]", "(0, 1000]".
    std::string Text() const;
};
/// Positions, offsets and anchors.
inline constexpr FieldRange kPositionRange{-WorldLimits::kExtent, WorldLimits::kExtent};
/// Sides and radii: more than zero.
inline constexpr FieldRange kSizeRange{0.f, WorldLimits::kMaxSize, true};
/// Points of an outline around its centre, distances (zero allowed).
inline constexpr FieldRange kPointRange{-WorldLimits::kMaxSize, WorldLimits::kMaxSize};
inline constexpr FieldRange kDistanceRange{0.f, WorldLimits::kMaxSize};
/// Amounts that cannot be negative (drag, spring frequency...).
inline constexpr FieldRange kAmountRange{0.f, WorldLimits::kMaxAmount};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, std::vector<bool>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec2>& v) = 0;
    virtual void Field(const char* name, std::vector<Color>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void EnumField(const char* name, int& v, std::span<const EnumName> names) = 0;
    virtual void RefField(const char* name, const RefSlot& slot) = 0;
    virtual void RefListField(const char* name, const RefListSlot& slot) = 0;
    /// A number (each coordinate; each point's) that must lie in `range`: a loader refuses
    /// others with the field named; visitors that do not check see a plain field.
    virtual void Field(const char* name, float& v, FieldRange range) { Field(name, v); }
    virtual void Field(const char* name, Vec2& v, FieldRange range) { Field(name, v); }
    virtual void Field(const char* name, std::vector<Vec2>& v, FieldRange range) { Field(name, v); }

    /// An enum field, written in files by name (or by number).
    template <class E>
    void Enum(const char* name, E& v, std::span<const EnumName> names) {
        int i = static_cast<int>(v);
        EnumField(name, i, names);
        v = static_cast<E>(i);
    }
    /// A reference to an object (T = Object) or to a component T of an object.
    template <class T>
    void Ref(const char* name, T*& ptr);
    template <class T>
    void RefList(const char* name, std::vector<T*>& list);
};

}  // namespace engine
