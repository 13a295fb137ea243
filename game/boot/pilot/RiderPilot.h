#pragma once

#include <cstdint>
#include <memory>

#include "game/boot/pilot/IRiderPilot.h"
#include "game/boot/pilot/PilotAir.h"
#include "game/boot/pilot/PilotCourse.h"

namespace game {

class CenterLine;
class PlayerController;
struct TrackDescription;

// A bot that rides through the controls a phone has: left or right (on/off steering), the jump
// button (held, it also boosts; released, it jumps) and the trick button. It looks at its rider
// and the track's centre line: follows the line (and, where the run splits into lanes, the lane
// its route number picks), rides through trick and pose boxes while it has none, lines up with
// the ramps and jumps at their lips, hops onto rails and balances on them, does its trick and
// spins in the air (PilotAir), and asks for a reset when stuck.
//
//   pilot.Look(rider, dt);           // once per frame, before the rider's step
//   FeedRiderInput(rider, pilot);    // or through a RiderInputFeed holding the pilot
//   if (pilot.WantsReset()) rider.ResetPosition(true);
class RiderPilot : public IRiderPilot {
  public:
    // `route` picks the lanes where the run splits and the box of each row of boxes (bots with
    // different numbers spread out; the same number always rides the same way).
    RiderPilot(std::shared_ptr<const CenterLine> line, const TrackDescription& track, std::uint32_t route);

    void Look(const PlayerController& rider, float dt) override;

    float GetHorizontalInput() const override { return _turn; }
    bool GetJumpInput() const override { return _jump; }
    bool GetBoostInput() const override { return _jump; }
    bool GetTrickInput() const override { return _air.Trick(); }
    // True once after the rider has been stuck for a while.
    bool WantsReset() const override { return _wantsReset; }
    // Distance of the rider along the centre line.
    float Distance() const { return _distance; }

  private:
    // On/off steering toward `offset` across the line: pointing at it a little ahead, or `precise`ly
    // (lining up with a rail or a box) by the sideways speed that closes the gap.
    float SteerToward(const PlayerController& rider, float offset, bool precise) const;
    void LookForStuck(const PlayerController& rider, float dt);
    // Offset across the line (where the rider is) of the straight rail it aims for.
    float RailOffset(const PlayerController& rider) const;
    // Seconds until the rider in the air meets the snow of the line (0 on the ground or without a
    // trick to do: only tricks need to know).
    float AirLeft(const PlayerController& rider) const;

    std::shared_ptr<const CenterLine> _line;
    PilotCourse _course;
    PilotAir _air;
    PilotAim _aim;  // what it heads for (kept from the last frame on the ground while in the air)
    float _distance = -1.0f;
    float _stuckTime = 0.0f;
    float _turn = 0.0f;
    bool _jump = false;
    bool _wantsReset = false;
};

}  // namespace game
