#include "game/boot/pilot/NovicePilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathOps.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/rider/PlayerController.h"

namespace game {

namespace {

constexpr float c_lookAheadTime = 1.2f;  // seconds ahead (at its speed) where it looks for its lane
constexpr float c_nearestLook = 12.0f;   // metres, at least
constexpr float c_rampLineUp = 40.0f;    // metres before a ramp's foot it takes the ramp for its lane
constexpr float c_minJumpSpeed = 6.0f;

}  // namespace

NovicePilot::NovicePilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track,
                         std::uint32_t route, std::uint64_t seed)
    : _line(std::move(line)), _route(track, route), _random(seed) {
    for (const TrackRamp& ramp : track.ramps) {
        if (_route.InLane(ramp.at, ramp.offset)) {
            _ramps.push_back({ramp.at, ramp.at + ramp.length, ramp.offset, ramp.width * 0.5f});
        }
    }
    // A gap is jumped like a ramp whose lip is the gap's edge (a newcomer is told to jump it).
    for (const TrackGap& gap : track.gaps) {
        _ramps.push_back({gap.at - 1.0f, gap.at, _route.LaneOffset(gap.at), track.width * 0.5f});
    }
    std::sort(_ramps.begin(), _ramps.end(), [](const Ramp& a, const Ramp& b) { return a.foot < b.foot; });
}

float NovicePilot::LaneOffset(float distance) const {
    for (const Ramp& ramp : _ramps) {
        if (distance > ramp.foot - c_rampLineUp && distance < ramp.lip) {
            return ramp.offset;
        }
    }
    return _route.LaneOffset(distance);
}

NovicePilot::Sight NovicePilot::See(const PlayerController& rider) const {
    const engine::Vec3 p = rider.GetTransform().Position();
    const TrackFrame here = _line->At(_distance);
    Sight sight;
    sight.time = _time;
    sight.gap = LaneOffset(_distance) - glm::dot(p - here.position, here.right);
    engine::Vec3 facing = rider.GetTransform().Forward() * (rider.IsGoofy() ? -1.0f : 1.0f);
    const float ahead = std::max(c_nearestLook, c_lookAheadTime * rider.GetAbsoluteHorizontalSpeedValue());
    engine::Vec3 to = _line->At(_distance + ahead).Across(LaneOffset(_distance + ahead)) - p;
    facing.y = to.y = 0.0f;
    sight.heading = engine::MathOps::SignedAngle(facing, to, engine::kVecUp);
    return sight;
}

void NovicePilot::Look(const PlayerController& rider, float dt) {
    _time += dt;
    _distance = _line->Closest(rider.GetTransform().Position(), _distance);
    _seen.push_back(See(rider));
    // What it reacts to is what it saw a reaction time ago (the oldest sight until then).
    while (_seen.size() > 1 && _seen[1].time <= _time - c_reactionTime) {
        _seen.pop_front();
    }
    const bool onSnow =
        rider.IsGrounded() && !rider.IsRailing() && !rider.HasFailedLanding() && !rider.MovementDisabed();
    if (onSnow || _tapLeft > 0.0f) {
        Steer(_seen.front(), dt);
    } else {
        _turn = 0.0f;
    }
    Jump(rider);
}

void NovicePilot::Steer(const Sight& seen, float dt) {
    if (_tapLeft > 0.0f) {
        _tapLeft -= dt;
        if (_tapLeft <= 0.0f) {
            _turn = 0.0f;
            _waitLeft = c_reactionTime;
        }
        return;
    }
    if (_waitLeft > 0.0f) {
        _waitLeft -= dt;
        return;
    }
    // Holding the jump for a ramp it keeps still (the held button also boosts the steering).
    if (_jump || std::abs(seen.gap) <= c_offLane || std::abs(seen.heading) <= c_headingDeadZone) {
        return;
    }
    _turn = seen.heading > 0.0f ? 1.0f : -1.0f;
    _tapLeft = _random.Range(c_shortestTap, c_longestTap);
}

void NovicePilot::Jump(const PlayerController& rider) {
    // Put back before a ramp it had passed (a reset to a checkpoint): that ramp comes again.
    while (_nextRamp > 0 && _distance < _ramps[_nextRamp - 1].foot) {
        --_nextRamp;
        _jumpDrawn = false;
        _jump = false;
    }
    while (_nextRamp < _ramps.size() && _distance > _ramps[_nextRamp].lip + 10.0f) {
        ++_nextRamp;
        _jumpDrawn = false;
        _jump = false;
    }
    if (_nextRamp >= _ramps.size()) {
        _jump = false;
        return;
    }
    const Ramp& ramp = _ramps[_nextRamp];
    const float speed = std::max(rider.GetAbsoluteHorizontalSpeedValue(), 0.1f);
    const float toLip = (ramp.lip - _distance) / speed;  // seconds, negative past it
    if (!_jumpDrawn) {
        _jumpError = _random.Range(-c_jumpTimingError, c_jumpTimingError);
        _jumpDrawn = true;
    }
    if (_jump) {
        // Held on the run-up; let go a little early or late of the lip, once.
        if (toLip <= -_jumpError) {
            _jump = false;
            ++_nextRamp;
            _jumpDrawn = false;
        }
        return;
    }
    // It starts holding on the run-up when it is heading onto the ramp fast enough.
    const TrackFrame here = _line->At(_distance);
    const float across = glm::dot(rider.GetTransform().Position() - here.position, here.right);
    _jump = toLip <= c_rampChargeTime && toLip > -_jumpError &&
            std::abs(across - ramp.offset) <= ramp.halfWidth && speed >= c_minJumpSpeed && rider.IsGrounded();
}

}  // namespace game
