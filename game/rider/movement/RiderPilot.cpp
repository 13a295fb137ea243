#include "game/rider/movement/RiderPilot.h"

#include "engine/core/MathOps.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {

constexpr float c_lookAhead = 12.0f;       // metres along the line the pilot steers toward
constexpr float c_steerDeadZone = 4.0f;    // degrees of heading error it lets pass
constexpr float c_lineUpDistance = 40.0f;  // metres before a ramp it moves onto the ramp's line
constexpr float c_chargeDistance = 12.0f;  // metres before the ramp's foot it starts holding jump
constexpr float c_spinTime = 0.7f;         // seconds of spin off a big air (then the board settles)
constexpr float c_minJumpSpeed = 6.0f;     // slower than this it does not charge a
                                           // jump (it would never reach the lip)
constexpr float c_stuckSpeed = 1.0f;
constexpr float c_stuckTime = 3.0f;

float OnOff(float value, float deadZone) {
    return value > deadZone ? 1.0f : (value < -deadZone ? -1.0f : 0.0f);
}

}  // namespace

RiderPilot::RiderPilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track,
                       std::uint32_t route)
    : _line(std::move(line)), _track(track), _route(track, route) {}

void RiderPilot::Look(const PlayerController& rider, float dt) {
    const engine::Vec3 p = rider.GetTransform().Position();
    _distance = _line->Closest(p, _distance);
    _wantsReset = false;

    _jump = false;
    float offset = _route.LaneOffset(_distance);
    bool bigAirAhead = false;
    for (const TrackRamp& ramp : _track.ramps) {
        const float lip = ramp.at + ramp.length;
        if (_distance > ramp.at - c_lineUpDistance && _distance < lip + 5.0f &&
            _route.InLane(ramp.at, ramp.offset)) {
            offset = ramp.offset;
            _jump = _distance > ramp.at - c_chargeDistance && _distance < lip - 0.5f &&
                    rider.GetAbsoluteHorizontalSpeedValue() > c_minJumpSpeed;
            bigAirAhead = ramp.height >= c_bigAirHeight;
        }
    }

    const TrackFrame target = _line->At(_distance + c_lookAhead);
    engine::Vec3 to = target.Across(offset) - p;
    engine::Vec3 forward = rider.GetTransform().Forward() * (rider.IsGoofy() ? -1.0f : 1.0f);
    to.y = forward.y = 0.0f;
    _turn = OnOff(engine::MathOps::SignedAngle(forward, to, engine::kVecUp), c_steerDeadZone);

    if (rider.IsRailing()) {
        _turn = -OnOff(rider.GetRailBallance(), 0.15f);
    } else if (!rider.IsGrounded()) {
        if (_airTime == 0.0f) {
            _spinFlight = bigAirAhead;
        }
        _turn = _spinFlight && _airTime < c_spinTime ? 1.0f : 0.0f;
    }
    _airTime = rider.IsGrounded() ? 0.0f : _airTime + dt;

    const bool slow = rider.IsGrounded() && !rider.HasFailedLanding() && !rider.MovementDisabed() &&
                      rider.GetAbsoluteHorizontalSpeedValue() < c_stuckSpeed;
    _stuckTime = slow ? _stuckTime + dt : 0.0f;
    if (_stuckTime > c_stuckTime) {
        _wantsReset = true;
        _stuckTime = 0.0f;
    }
}

}  // namespace game
