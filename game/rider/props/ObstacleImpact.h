#pragma once

#include "engine/core/MathTypes.h"

namespace game {

// How a rider's run meets an obstacle: the part of its horizontal motion aimed into the obstacle, whether
// that breaks it, and the speed the rider keeps.
struct ObstacleImpact {
    engine::Vec3 direction{0.0f};  // flat unit vector from the rider into the obstacle (zero when undefined)
    engine::Vec3 impact{0.0f};     // the horizontal motion along `direction`

    // `contactNormal` is the contact's normal as the obstacle sees it (pointing from the rider into the
    // obstacle); `horizontalPush` the rider's horizontal motion.
    static ObstacleImpact From(const engine::Vec3& contactNormal, const engine::Vec3& horizontalPush);

    // A railing rider breaks an obstacle at any speed; otherwise the aimed motion must reach the minimum.
    bool Breaks(float sqMinimumImpactVelocity, bool railing) const;

    // The rider's velocity after smashing through: its motion minus the aimed part, which costs at most
    // `minimumImpactVelocity`.
    engine::Vec3 VelocityAfter(const engine::Vec3& horizontalPush, float verticalVelocity,
                               float minimumImpactVelocity) const;
};

}  // namespace game
