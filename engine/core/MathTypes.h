#pragma once

// The vector, quaternion and matrix types of the game, all from glm.
//
// World convention (used by Transform, MathUtil and the track data):
//   +X is right, +Y is up, +Z is forward; a left-handed frame as seen on screen.
//   A positive rotation about +Y turns forward (+Z) towards right (+X); a positive
//   rotation about +X pitches forward downwards. Angles in the game API are degrees.
//   glm constructs quaternions as Quat(w, x, y, z); use kIdentityRotation for "no rotation".
//
// Default-constructed glm values are zero (GLM_FORCE_CTOR_INIT is set for every target that
// links the engine core; quaternions default to identity).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr Vec3 kVecRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVecForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
