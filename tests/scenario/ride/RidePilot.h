#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/MathOps.h"
#include "game/race/track/BuiltTrack.h"
#include "game/rider/PlayerController.h"

namespace game::test {

// Drives a rider down a built track only through the controls a phone has: left or right (on/off), the
// jump button (which also boosts) and the trick button. It follows the centre line, lines up with the
// ramps and jumps at their lips, spins off the big air, and balances when it finds itself on a rail.
// Call Drive once per 1/60 s frame.
class RidePilot {
  public:
    explicit RidePilot(const BuiltTrack& track) : _track(track) {}

    void Drive(PlayerController& rider) {
        const engine::Vec3 p = rider.GetTransform().Position();
        _distance = _track.line->Closest(p, _distance);
        bool jump = false;
        float offset = 0.0f;
        for (const auto& ramp : _track.description.ramps) {
            const float lip = ramp.at + ramp.length;
            if (_distance > ramp.at - 40.0f && _distance < lip + 5.0f) {
                offset = ramp.offset;
                jump = _distance > ramp.at - 12.0f && _distance < lip - 0.5f;
            }
        }
        const TrackFrame target = _track.line->At(_distance + 12.0f);
        engine::Vec3 to = target.Across(offset) - p;
        engine::Vec3 forward = rider.GetTransform().Forward() * (rider.IsGoofy() ? -1.0f : 1.0f);
        to.y = forward.y = 0.0f;
        const float error = engine::MathOps::SignedAngle(forward, to, engine::kVecUp);
        float turn = error > 4.0f ? 1.0f : (error < -4.0f ? -1.0f : 0.0f);
        if (rider.IsRailing()) {
            const float b = rider.GetRailBallance();
            turn = b > 0.15f ? -1.0f : (b < -0.15f ? 1.0f : 0.0f);
        } else if (!rider.IsGrounded()) {
            // Off the big air: spin for the first part of the flight, then let the board settle on a half
            // turn.
            const bool bigAir = _distance > 700.0f && _distance < 760.0f;
            turn = bigAir && _airTime < 0.7f ? 1.0f : 0.0f;
        }
        _airTime = rider.IsGrounded() ? 0.0f : _airTime + 1.0f / 60.0f;
        rider.SetTurnInput(turn);
        rider.SetJumpInput(jump);
        rider.SetBoostInput(jump);
        rider.SetTrickInput(false);
    }

    float Distance() const { return _distance; }

  private:
    const BuiltTrack& _track;
    float _distance = 0.0f;
    float _airTime = 0.0f;
};

}  // namespace game::test
