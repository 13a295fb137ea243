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
// by the drag of how much the board stands across its motion. The grip (carveGripCurve at the drag
// value) turns that share of the lost sideways speed into speed along the board, so an edge that
// bites bends the motion without braking and only a board skidding across its motion slows. While
// the rider `steering`, the grip also fades by carveCrossSlopeGripCurve at the angle between the way
// of travel and the fall line of `trackNormal`: a held turn that swings the board across the slope
// skids and brakes, corrections near the fall line keep their speed.
struct CarveResult {
    engine::Vec3 push{0.0f};
    float dragValue = 0.0f;  // 0 sliding along the board, 1 across it
    bool goofy = false;      // moving toward the board's tail
};
CarveResult Carve(const PlayerControllerConfig& config, const engine::Vec3& push,
                  const engine::Quat& rotation, float boostRatio, float fixedDt,
                  const engine::Vec3& trackNormal = engine::kVecUp, bool steering = false);

// Left alone: the turn rate (degrees per second about up) that settles the board's way of travel
// (its nose, its tail when goofy) toward `wayDown` (flat; the fall line of `trackNormal` when zero);
// 0 on flat snow.
float SlopeSettleRate(const PlayerControllerConfig& config, const engine::Quat& rotation, bool goofy,
                      const engine::Vec3& trackNormal, const engine::Vec3& wayDown = engine::Vec3(0.0f));

// When the slope may turn the board: slopeSettleDelay seconds after the steering was let go (a tap
// keeps the heading it gave for a moment, a board left alone goes down the fall line), and always
// below slopeSettleEdgeSpeed (too slow for an edge to hold the board across the slope: a rider
// steering against a wall or across a steep bank is not held there at a crawl).
class SlopeSettle {
  public:
    // One physics step at `speed` (m/s over the snow): the turn rate the slope adds now
    // (SlopeSettleRate, or 0 while steered at speed and just after).
    float Step(const PlayerControllerConfig& config, bool steering, float speed, const engine::Quat& rotation,
               bool goofy, const engine::Vec3& trackNormal, const engine::Vec3& wayDown, float fixedDt);
    // One physics step of the glance off something solid (GlanceOff): the slide along it goes on the
    // motion (`push`), and the board turns along the face at obstacleGlanceSpeed until it points that
    // way or c_glanceTime has passed (a pinned board is not blocked in every step); meanwhile and for
    // slopeSettleDelay after, the slope leaves the board alone whatever the speed, so it does not turn
    // it back into what it glanced off. Answers the turn rate of the glance.
    // `pushed` and `moved` are the body's flat motion as the last step set it and as the world left it.
    // Only a board that has been on the snow for c_settledTime glances (a landing's dent in the snow
    // stops the body for a moment too).
    float Glance(const PlayerControllerConfig& config, const engine::Vec3& pushed, const engine::Vec3& moved,
                 bool wasOnSnow, engine::Vec3& push, const engine::Quat& rotation, bool goofy,
                 const engine::Vec3& trackNormal, float fixedDt);
    static constexpr float c_glanceTime = 0.4f;
    static constexpr float c_settledTime = 0.25f;

  private:
    float _sinceSteered = 1e6f;
    float _sinceHeld = 1e6f;
    float _glanceLeft = 0.0f;
    float _onSnow = 0.0f;  // seconds on the snow without a break
    engine::Vec3 _glanceAlong{0.0f};
};

// A board driven into something solid (the step left the body less than half of its flat speed) glances
// off along the obstacle's face, toward the side the body still slid to (the fall line's
// side, else right, when it slid nowhere): obstacleGlanceKeep of the speed the obstacle took goes on
// along the face, and the board turns that way (SlopeSettle::Glance), so a rider slides round a rock
// or a rail's end instead of standing pinned against it (square across the fall line, the slope alone
// would never move it along). Nothing when the body moved freely.
struct GlanceResult {
    bool glanced = false;
    engine::Vec3 along{0.0f};  // the way along the face it glances off (flat, unit)
    engine::Vec3 slide{0.0f};  // added to the flat motion
};
GlanceResult GlanceOff(const PlayerControllerConfig& config, const engine::Vec3& pushed,
                       const engine::Vec3& moved, const engine::Quat& rotation, bool goofy,
                       const engine::Vec3& trackNormal);

// The horizontal speed cap: base, rail extra, slope bonus and bonus speed.
float SpeedCap(const PlayerControllerConfig& config, bool railing, float slopeBoost, float bonusSpeed);

// The slope bonus the ground grants at this probed normal.
float SlopeBoostTarget(const PlayerControllerConfig& config, const engine::Vec3& rayNormal);

}  // namespace game::GroundMotion
