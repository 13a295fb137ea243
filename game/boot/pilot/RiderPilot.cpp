#include "game/boot/pilot/RiderPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathOps.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {

constexpr float c_lookAhead = 12.0f;      // metres along the line it points at when following it
constexpr float c_steerDeadZone = 4.0f;   // degrees of heading error it lets pass then
constexpr float c_closeRate = 1.5f;       // sideways speed wanted a metre off the aim (m/s)
constexpr float c_maxDrift = 4.0f;        // m/s sideways at most
constexpr float c_driftDeadZone = 0.25f;  // m/s of sideways speed error it lets pass
constexpr float c_balanceDeadZone = 0.15f;
constexpr float c_headingSpeed = 3.0f;  // m/s from which it steers by the way of travel
constexpr float c_maxLead = 25.0f;      // degrees the board may point off the line's way
constexpr float c_flightStep = 0.02f;   // seconds a step when it foresees a flight
constexpr float c_flightHorizon = 4.0f;
constexpr float c_flightWindow = 10.0f;  // metres searched along the line a step
constexpr float c_stuckSpeed = 1.0f;
constexpr float c_stuckTime = 3.0f;

float OnOff(float value, float deadZone) {
    return value > deadZone ? 1.0f : (value < -deadZone ? -1.0f : 0.0f);
}

}  // namespace

RiderPilot::RiderPilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track,
                       std::uint32_t route)
    : _line(std::move(line)), _course(track, route) {}

float RiderPilot::SteerToward(const PlayerController& rider, float offset, bool precise) const {
    const engine::Vec3 p = rider.GetTransform().Position();
    const TrackFrame here = _line->At(_distance);
    engine::Vec3 facing = rider.GetTransform().Forward() * (rider.IsGoofy() ? -1.0f : 1.0f);
    const engine::Vec3 v = rider.GetDirectionalSpeed();
    const engine::Vec3 travel(v.x, 0.0f, v.z);
    if (!precise || glm::dot(travel, travel) < c_headingSpeed * c_headingSpeed) {
        // Following the line, or too slow to slide anywhere: point the board at the aim a little ahead.
        engine::Vec3 to = _line->At(_distance + c_lookAhead).Across(offset) - p;
        to.y = facing.y = 0.0f;
        return OnOff(engine::MathOps::SignedAngle(facing, to, engine::kVecUp), c_steerDeadZone);
    }
    // Sideways: how far off the aim it is and how fast it drifts (the board lags behind its turns and
    // banked snow pushes it down the bank), so it steers for a sideways speed that closes the gap.
    const float gap = offset - glm::dot(p - here.position, here.right);
    const float drift = glm::dot(v, here.right);
    const float wanted = std::clamp(gap * c_closeRate, -c_maxDrift, c_maxDrift);
    const float turn = OnOff(wanted - drift, c_driftDeadZone);
    // Never more than c_maxLead degrees off the line's way.
    engine::Vec3 along = here.forward;
    along.y = facing.y = 0.0f;
    const float board = engine::MathOps::SignedAngle(along, facing, engine::kVecUp);
    return turn * board > c_maxLead ? 0.0f : turn;
}

void RiderPilot::Look(const PlayerController& rider, float dt) {
    _distance = _line->Closest(rider.GetTransform().Position(), _distance);
    _wantsReset = false;

    const bool onSnow = rider.IsGrounded() && !rider.IsRailing();
    if (onSnow) {
        _aim = _course.Aim(_distance, rider.GetAbsoluteHorizontalSpeedValue(),
                           rider.CurrentTrick() == nullptr, rider.CurrentPose() == nullptr);
    }
    // Held on through a short hop over a bump: letting go there would jump at once.
    _jump = _aim.jump && !rider.IsRailing();
    // Big air only off the ramp itself: a hop over a crest on the run-up to it leaves too little air to spin.
    const bool offBigRamp =
        _aim.mark == PilotMark::Ramp && _aim.height >= PilotCourse::c_bigAirHeight && _distance >= _aim.at;
    _air.Look(rider, dt, offBigRamp, _aim.mark == PilotMark::Rail, AirLeft(rider));

    if (rider.IsRailing()) {
        _turn = -OnOff(rider.GetRailBallance(), c_balanceDeadZone);
    } else if (!rider.IsGrounded()) {
        _turn = _air.Spinning() ? 1.0f : 0.0f;
    } else {
        // A rail is narrow: that line-up is the precise one (a box is wide enough for the plain one).
        const bool rail = _aim.mark == PilotMark::Rail;
        _turn = SteerToward(rider, rail ? RailOffset(rider) : _aim.offset, rail);
    }
    LookForStuck(rider, dt);
}

float RiderPilot::RailOffset(const PlayerController& rider) const {
    // The rail runs straight between its ends while the line may bend under it, and the board has to
    // come onto it along it: aim at the rail's own line (extended back before it), measured across
    // the line where the rider is.
    const engine::Vec3 a = _line->At(_aim.at).Across(_aim.offset);
    const engine::Vec3 along = _line->At(_aim.at + _aim.length).Across(_aim.offset) - a;
    const float span = glm::dot(along, along);
    const float t = span > 1e-6f ? glm::dot(rider.GetTransform().Position() - a, along) / span : 0.0f;
    const TrackFrame here = _line->At(_distance);
    return glm::dot(a + along * std::min(1.0f, t) - here.position, here.right);
}

float RiderPilot::AirLeft(const PlayerController& rider) const {
    if (rider.IsGrounded() || rider.CurrentTrick() == nullptr || rider.config == nullptr) {
        return 0.0f;
    }
    // Fly on as the rider would (its speed over the snow kept, its two gravities) until below the snow
    // the line has there.
    engine::Vec3 p = rider.GetTransform().Position();
    engine::Vec3 v = rider.GetDirectionalSpeed();
    float distance = _distance;
    for (float t = 0.0f; t < c_flightHorizon; t += c_flightStep) {
        v.y += c_flightStep * (v.y > 0.0f ? rider.config->gravityJumping : rider.config->gravityFalling);
        p += v * c_flightStep;
        distance = _line->Closest(p, distance, c_flightWindow);
        const TrackFrame frame = _line->At(distance);
        if (p.y <= frame.Across(glm::dot(p - frame.position, frame.right)).y) {
            return t;
        }
    }
    return c_flightHorizon;
}

void RiderPilot::LookForStuck(const PlayerController& rider, float dt) {
    const bool slow = rider.IsGrounded() && !rider.HasFailedLanding() && !rider.MovementDisabed() &&
                      rider.GetAbsoluteHorizontalSpeedValue() < c_stuckSpeed;
    _stuckTime = slow ? _stuckTime + dt : 0.0f;
    if (_stuckTime > c_stuckTime) {
        _wantsReset = true;
        _stuckTime = 0.0f;
    }
}

}  // namespace game
