#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "game/boot/pilot/IRiderPilot.h"
#include "game/boot/pilot/PilotRoute.h"

namespace game {

class CenterLine;
struct TrackDescription;

// A newcomer on the phone's on/off buttons, to measure how the ride treats people. It sees its
// rider a reaction time late, lets the board run while it is within c_offLane of its lane (the
// centre, or the lane its route number picks where the run splits, or the line of a ramp on its
// way), and then taps toward the lane for 0.2 to 0.5 s and watches what that did before the next
// tap. It jumps at the ramps on its way (holding the button on the run-up, which also boosts, and
// tapping no steering meanwhile) and lets go near the lip, off by up to c_jumpTimingError either way; a gap
// it jumps the same way from its edge, and after a reset the ramps behind it come again. It
// never tricks, goes for no rail and no box, and never asks for a reset. Its randomness comes from its own
// seed.
class NovicePilot : public IRiderPilot {
  public:
    static constexpr float c_reactionTime = 0.25f;    // seconds late it sees its rider
    static constexpr float c_offLane = 3.0f;          // metres off its lane before it steers
    static constexpr float c_shortestTap = 0.2f;      // seconds a steering tap lasts, at least
    static constexpr float c_longestTap = 0.5f;       // and at most
    static constexpr float c_jumpTimingError = 0.2f;  // seconds its jump is early or late, at most
    static constexpr float c_rampChargeTime = 1.2f;   // seconds before the lip it holds jump
    static constexpr float c_headingDeadZone = 3.0f;  // degrees toward its lane it lets be

    NovicePilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track, std::uint32_t route,
                std::uint64_t seed);

    void Look(const PlayerController& rider, float dt) override;

    float GetHorizontalInput() const override { return _turn; }
    bool GetJumpInput() const override { return _jump; }
    bool GetBoostInput() const override { return _jump; }
    bool GetTrickInput() const override { return false; }

  private:
    // What it sees of its rider at one moment.
    struct Sight {
        float time = 0.0f;
        float gap = 0.0f;      // metres to its lane, across the line (positive: the lane is to the right)
        float heading = 0.0f;  // degrees the board would turn to point at its lane ahead (positive: right)
    };
    struct Ramp {
        float foot = 0.0f;  // along the line
        float lip = 0.0f;
        float offset = 0.0f;
        float halfWidth = 0.0f;
    };

    float LaneOffset(float distance) const;
    Sight See(const PlayerController& rider) const;
    void Steer(const Sight& seen, float dt);
    void Jump(const PlayerController& rider);

    std::shared_ptr<const CenterLine> _line;
    PilotRoute _route;
    std::vector<Ramp> _ramps;  // on its way, by distance
    engine::Random _random;
    std::deque<Sight> _seen;  // newest last, kept for the reaction time
    float _time = 0.0f;
    float _distance = -1.0f;
    float _turn = 0.0f;
    float _tapLeft = 0.0f;   // seconds of the running tap
    float _waitLeft = 0.0f;  // seconds it watches after a tap before it taps again
    bool _jump = false;
    std::size_t _nextRamp = 0;
    float _jumpError = 0.0f;  // of the next ramp's jump (seconds, positive: late)
    bool _jumpDrawn = false;
};

}  // namespace game
