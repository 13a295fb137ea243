#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "game/rider/config/PlayerControllerConfig.h"

namespace engine {
class Collider;
class PhysicsScene;
}  // namespace engine

namespace game {

// The ground layers a rider stands on, looked up by name once ("Track", "Ramp", "Rail").
struct RiderGroundLayers {
    int track = -1;
    int ramp = -1;
    int rail = -1;
    std::uint32_t mask = 0;

    static const RiderGroundLayers& Get();
};

// What the line cast under the board found.
struct GroundProbeResult {
    bool hit = false;
    bool grounded = false;                    // the hit lies within maxGroundedDistance below the rider
    bool onRail = false;                      // grounded, and the hit object is on the "Rail" layer
    engine::Vec3 rayNormal = engine::kVecUp;  // the hit normal tilted at most groundNormalMaxAngle from up
    float groundHeight = 0.0f;                // rider height above the hit point
    engine::Collider* collider = nullptr;
};

// Casts from 1 unit above `position` down to maxRayToGroundDistance below it against the
// ground layers.
GroundProbeResult ProbeGround(const engine::PhysicsScene& physics, const engine::Vec3& position,
                              const PlayerControllerConfig& config, const RiderGroundLayers& layers);

// The layer a collider counts as (a body part takes its body's object layer).
int ColliderLayer(const engine::Collider& collider);

}  // namespace game
