#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct PlayerControllerConfig;

// What a rider's template (or RiderRig, or a spawner) sets on a rider before it starts, the
// physics rider and the ghost rider alike: the shared tuning, the model's parts, the spawn
// point, and how the model and the snow trail follow the ride. Plain values: the riders,
// their animation drive and their trail writer read them.
struct RiderSetup {
    // --- model references
    engine::Ref<engine::Transform> geometryRoot;       // the visible model, turned to the track and the poses
    engine::Ref<engine::Transform> trickRoot;          // child of geometryRoot carrying the trick spins
    engine::Ref<engine::Transform> spinRoot;           // child of trickRoot carrying the input spin about up
    engine::Ref<engine::AnimationController> geoAnim;  // may be missing (no animation written then)
    const PlayerControllerConfig* config = nullptr;    // shared tuning; must outlive the rider
    engine::Ref<engine::Transform> startPos;           // the spawn point (set by the spawner)

    // --- how the model follows the ride
    float animTurnValueLerpSpeed = 10.0f;
    float animMinimumPoseHeight = 5.0f;
    float animGroundDistanceDampTime = 0.2f;
    float animTurnValueMultiplier = 10.0f;
    float animVerticalFallReduction = 0.5f;
    float animGoofyWeightLerpSpeed = 10.5f;
    float noTrickShrugTime = 0.6f;

    // --- the snow trail the board lays
    float parallelTrailWidth = 1.0f;
    float perpendicularTrailWidth = 1.5f;
    float trailLandAlphaDecay = 0.3f;
    float trailLandAlphaStart = 0.8f;
    float trailMinBaseAlpha = 0.06f;
    // The trail's opacity by how hard the board is turned (0 straight .. 1 full carve): a straight
    // run leaves a light trail, a carve a clear one (without it only landings would show).
    engine::Curve dragTrailAlphaCurve = engine::Curve::Linear(0.0f, 0.35f, 1.0f, 0.7f);

    // The tuning; a rider without one answers from a blank asset (and does not move).
    const PlayerControllerConfig& Config() const;
    // A flat speed as the speed read-outs give it: over the base top speed, and over the
    // most a boosted, charged rider reaches.
    float HorizontalSpeedValue(float flatSpeed) const;
    float BoostedHorizontalSpeedValue(float flatSpeed) const;
};

}  // namespace game
