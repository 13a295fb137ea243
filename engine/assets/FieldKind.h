#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"

namespace engine {

// What kind of value a component field takes in a data file (see docs/assets.md
// for the JSON form of each).
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Rotation,  // Euler degrees [x, y, z] or a quaternion [x, y, z, w]
    Color,     // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]
    Curve,     // keyframes
    Enum,      // one of a list of names
    Child,     // a path naming an object of the template ("Body/Board")
    Value,     // any other value with a ConfigValue reader (arrays, structs)
};

const char* FieldKindName(FieldKind kind);

// The kind a plain value type is read as.
template <class V>
constexpr FieldKind FieldKindOf() {
    if constexpr (std::is_same_v<V, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_integral_v<V>) {
        return FieldKind::Int;
    } else if constexpr (std::is_floating_point_v<V>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return FieldKind::String;
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        return FieldKind::Vec2;
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        return FieldKind::Vec3;
    } else if constexpr (std::is_same_v<V, glm::vec4>) {
        return FieldKind::Vec4;
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        return FieldKind::Rotation;
    } else if constexpr (std::is_same_v<V, Color>) {
        return FieldKind::Color;
    } else if constexpr (std::is_same_v<V, Curve>) {
        return FieldKind::Curve;
    } else if constexpr (std::is_enum_v<V>) {
        return FieldKind::Enum;
    } else {
        return FieldKind::Value;
    }
}

}  // namespace engine
