#pragma once

#include "engine/core/MathTypes.h"
#include "game/rider/config/PlayerControllerConfig.h"

// The board-on-snow arithmetic of one physics step: the pull down the slope, the carve that
// bleeds sideways speed, the speed cap and the turn rate. Plain functions of the tuning so
// the rider and its tests share one formula.
namespace game::GroundMotion {

// The turn rate (degrees per second) after one frame: it approaches full stick × the rate of
// the current boost ratio, faster while the turn grows than while it shrinks.
float SteerRate(const PlayerControllerConfig& config, float currentRate, float turnInput, float boostRatio,
                float dt);

// The slope's pull on the flat push. Each horizontal axis takes the acceleration gain when the
// normal leans the way the rider moves (or the push is 0 on it) and the deceleration gain when
// it leans against the motion.
engine::Vec3 DownhillPull(const PlayerControllerConfig& config, const engine::Vec3& push,
                          const engine::Vec3& trackNormal, float fixedDt);

// The carve: sideways speed (along `right`) shrinks by the turn strength of the boost ratio and
// by the drag of how much the board stands across its motion.
struct CarveResult {
    engine::Vec3 push{0.0f};
    float dragValue = 0.0f;  // 0 sliding along the board, 1 across it
    bool goofy = false;      // moving toward the board's tail
};
CarveResult Carve(const PlayerControllerConfig& config, const engine::Vec3& push,
                  const engine::Quat& rotation, float boostRatio, float fixedDt);

// The horizontal speed cap: base, rail extra, slope bonus and bonus speed.
float SpeedCap(const PlayerControllerConfig& config, bool railing, float slopeBoost, float bonusSpeed);

// The slope bonus the ground grants at this probed normal.
float SlopeBoostTarget(const PlayerControllerConfig& config, const engine::Vec3& rayNormal);

}  // namespace game::GroundMotion
