#pragma once

#include <array>
#include <cstddef>

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;  // the collider component, defined by engine/physics
class GameObject;

// One point where two colliders touch.
struct ContactPoint {
    Vec3 point{0.0f};         // world position, midway between the two surfaces
    Vec3 normal{0.0f};        // unit normal pointing from the other collider toward this one
    float separation = 0.0f;  // negative when the shapes overlap
};

// What Component::OnCollisionEnter receives: the collider that was hit (on the
// other object) and up to four contact points of the first touch.
struct Collision {
    static constexpr size_t kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 relativeVelocity{0.0f};       // this body's velocity minus the other's
    size_t contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    // The first contact (a zero point when there is none).
    const ContactPoint& FirstContact() const { return contacts[0]; }
};

}  // namespace engine
