/*
 * Splits a rider's motion into the part aimed along the flattened contact normal and the rest,
 * then uses the aimed part for both the break test and the speed loss.
 */
#include "game/rider/props/ObstacleImpact.h"

#include <glm/geometric.hpp>

#include "engine/core/MathOps.h"

namespace game {

ObstacleImpact ObstacleImpact::From(const engine::Vec3& contactNormal, const engine::Vec3& horizontalPush) {
    ObstacleImpact hit;
    hit.direction = engine::MathOps::SafeNormalize(engine::Vec3(contactNormal.x, 0.0f, contactNormal.z));
    // A push of (3, 0, 4) against direction (0, 0, 1) gives an impact of (0, 0, 4); the sideways 3
    // is no part of it.
    hit.impact = hit.direction * glm::dot(horizontalPush, hit.direction);
    return hit;
}

bool ObstacleImpact::Breaks(float sqMinimumImpactVelocity, bool railing) const {
    // That impact squares to 16, so a minimum of 5, squared 25, holds unless the rider is railing.
    return railing || glm::dot(impact, impact) >= sqMinimumImpactVelocity;
}

engine::Vec3 ObstacleImpact::VelocityAfter(const engine::Vec3& horizontalPush, float verticalVelocity,
                                           float minimumImpactVelocity) const {
    const engine::Vec3 motion(horizontalPush.x, verticalVelocity, horizontalPush.z);
    // If railing breaks it anyway, the whole 4 is within the limit of 5 and the rider keeps (3,
    // verticalVelocity, 0).
    return motion - engine::MathOps::ClampMagnitude(impact, minimumImpactVelocity);
}

}  // namespace game
