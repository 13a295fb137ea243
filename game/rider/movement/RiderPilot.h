#pragma once

#include <cstdint>
#include <memory>

#include "game/rider/movement/PilotRoute.h"
#include "game/rider/movement/RiderInput.h"

namespace game {

class CenterLine;
class PlayerController;
struct TrackDescription;

// A bot that rides through the controls a phone has: left or right (on/off
// steering), the jump button (held, it also boosts; released, it jumps) and the
// trick button. It looks at its rider and the track's centre line: follows the
// line (and, where the run splits into lanes, the lane its route number picks),
// lines up with the ramps and jumps at their lips, spins off big air and lets
// the board settle on a half turn before touching down, balances on a rail it
// finds itself on, and asks for a reset when stuck.
//
//   pilot.Look(rider, dt);           // once per frame, before the rider's step
//   FeedRiderInput(rider, pilot);    // or through a RiderInputFeed holding the
//   pilot if (pilot.WantsReset()) rider.ResetPosition(true);
class RiderPilot : public IRiderInputSource {
  public:
    // Ramps with a lip at least this high get a spin.
    static constexpr float c_bigAirHeight = 3.0f;

    // `route` picks the lanes where the run splits (bots with different numbers
    // spread over the lanes; the same number always rides the same way).
    RiderPilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track, std::uint32_t route);

    void Look(const PlayerController& rider, float dt);

    float GetHorizontalInput() const override { return _turn; }
    bool GetJumpInput() const override { return _jump; }
    bool GetBoostInput() const override { return _jump; }
    bool GetTrickInput() const override { return false; }
    // True once after the rider has been stuck for a while.
    bool WantsReset() const { return _wantsReset; }
    // Distance of the rider along the centre line.
    float Distance() const { return _distance; }

  private:
    std::shared_ptr<const CenterLine> _line;
    const TrackDescription& _track;
    PilotRoute _route;
    float _distance = -1.0f;
    float _airTime = 0.0f;
    bool _spinFlight = false;  // this flight started off a big-air lip
    float _stuckTime = 0.0f;
    float _turn = 0.0f;
    bool _jump = false;
    bool _wantsReset = false;
};

}  // namespace game
