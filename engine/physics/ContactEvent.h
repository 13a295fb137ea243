#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

// One point of a contact between two objects A and B.
struct ContactPointData {
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit normal on B's surface, pointing from B toward A
    float separation = 0.0f;  // negative when the shapes overlap
};

// A change in whether two shape parts touch, found after a physics step. Objects are named by id, so an event
// whose object has gone in the meantime is recognised and skipped by whoever delivers it.
struct ContactEvent {
    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind = Kind::CollisionEnter;
    std::uint64_t objectA = 0;
    std::uint64_t objectB = 0;
    int partA = 0;  // part (child shape) index within each object
    int partB = 0;
    glm::vec3 relativeVelocity{0.0f};  // velocity of A minus velocity of B (enter events)
    int pointCount = 0;                // enter events of collisions carry their contact points
    std::array<ContactPointData, 4> points{};
};

}  // namespace engine
