#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class PhysicsObject;

// The closest hit of a line or sphere cast against the Bullet world.
struct CastHit {
    glm::vec3 point{0.0f};   // on the surface that was hit
    glm::vec3 normal{0.0f};  // surface normal at the hit, pointing back toward the caster
    float distance =
        0.0f;  // along the cast direction, from the origin to where the ray / sphere centre stopped
    PhysicsObject* object = nullptr;
    void* part = nullptr;          // owner of the shape part that was hit (the collider)
    Collider* collider = nullptr;  // the collider component hit (casts through PhysicsScene)
};

}  // namespace engine
