/*
 * Gives the effect and sound tests a rider they can put into a chosen state. Tests write the
 * public fields, and the overridden getters return them unchanged, so components reading the rider
 * through PlayerController see the new values at their next read. The event calls are not
 * overridden here and come from the base class.
 */
#pragma once

#include "game/rider/PlayerController.h"

namespace game::testing {

// A rider whose state and read-outs the test sets directly; it never moves.
class FxRiderStub : public PlayerController {
  public:
    // The defaults describe a rider sliding on snow at half speed with no charge, so a test sets
    // just what differs from that.
    bool grounded = true;
    bool railing = false;
    bool failed = false;
    bool disabled = false;
    bool seated = false;
    bool action = false;
    float speed = 0.5f;           // GetCurrentHorizontalSpeedValue
    float boostedSpeed = 0.5f;    // GetCurrentBoostedHorizontalSpeedValue
    float absoluteSpeed = 10.0f;  // GetAbsoluteHorizontalSpeedValue
    float drag = 0.3f;
    float railBalance = 0.0f;
    // The two charges are separate fields: the tests set pendingCharge before a landing and
    // bonusCharge to show a boost in progress.
    float pendingCharge = 0.0f;  // GetTotalBonusSpeedChargeValue
    float bonusCharge = 0.0f;    // GetBonusSpeedChargeValue
    engine::Vec3 velocity{0.0f, 0.0f, 5.0f};

    bool IsGrounded() const override { return grounded; }
    bool IsRailing() const override { return railing; }
    bool HasFailedLanding() const override { return failed; }
    bool MovementDisabed() const override { return disabled; }
    bool Seated() const override { return seated; }
    bool Action() const override { return action; }
    float GetCurrentHorizontalSpeedValue() const override { return speed; }
    float GetCurrentBoostedHorizontalSpeedValue() const override { return boostedSpeed; }
    float GetAbsoluteHorizontalSpeedValue() const override { return absoluteSpeed; }
    float GetDragFactor() const override { return drag; }
    float GetRailBallance() const override { return railBalance; }
    float GetTotalBonusSpeedChargeValue() const override { return pendingCharge; }
    float GetBonusSpeedChargeValue() const override { return bonusCharge; }
    engine::Vec3 GetDirectionalSpeed() const override { return velocity; }
};

}  // namespace game::testing
