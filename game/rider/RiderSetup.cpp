/*
 * Resolves a rider's tuning and scales flat speeds by its limits; 1 means the speed equals the
 * limit, and faster gives more, as nothing clamps.
 */
#include "game/rider/RiderSetup.h"

#include "game/rider/config/PlayerControllerConfig.h"

namespace game {

const PlayerControllerConfig& RiderSetup::Config() const {
    // Built once and shared by every setup without tuning.
    static const PlayerControllerConfig blank;
    return config != nullptr ? *config : blank;
}

float RiderSetup::HorizontalSpeedValue(float flatSpeed) const {
    return flatSpeed / Config().maxBaseHorizontalVelocity;
}

float RiderSetup::BoostedHorizontalSpeedValue(float flatSpeed) const {
    const PlayerControllerConfig& c = Config();
    return flatSpeed / (c.maxBaseHorizontalVelocity + c.boostExtraMaxVelocity + c.maxBonusSpeed);
}

}  // namespace game
