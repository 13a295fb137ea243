#pragma once

#include <cstdint>

#include "engine/core/MathTypes.h"
#include "game/rider/config/PlayerControllerConfig.h"

namespace game {

// Why a touchdown threw the rider (or why it could not).
enum class FailedLandingReason : std::uint8_t {
    none = 0,
    highLateralSpeed = 1,    // the board met the snow too much sideways
    boardVerticalAngle = 2,  // the board was tilted too far from the slope
    anything = 3,
    immuneToFalling = 4,  // movement disabled, just jumped, or a short hop
};

// What the landing judgement looks at.
struct LandingSituation {
    bool movementDisabled = false;
    bool railing = false;
    float sinceJump = 1e9f;      // physics seconds since the last jump
    float sinceGrounded = 1e9f;  // physics seconds since the rider was last grounded
    engine::Vec3 bodyVelocity{0.0f};
    engine::Quat boardRotation = engine::kIdentityRotation;  // world orientation of the spin root
    engine::Vec3 trackNormal = engine::kVecUp;
};

// True for a safe landing; `reason` says which rule decided.
bool JudgeLanding(const PlayerControllerConfig& config, const LandingSituation& s,
                  FailedLandingReason& reason);

}  // namespace game
