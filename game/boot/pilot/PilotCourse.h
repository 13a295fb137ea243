#pragma once

#include <cstdint>
#include <vector>

#include "game/boot/pilot/PilotRoute.h"

namespace game {

struct TrackDescription;

// What a bot on the ground heads for next.
enum class PilotMark { None, Ramp, Rail, TrickBox, PoseBox, Gap };

// Where the bot on the ground wants to be and what it does with the jump button there.
struct PilotAim {
    PilotMark mark = PilotMark::None;
    float offset = 0.0f;  // across the centre line (its lane where the run splits)
    bool jump = false;    // hold the jump button (letting go jumps)
    float height = 0.0f;  // of the ramp's lip or the rail's top above the snow
    float at = 0.0f;      // where the ramp, rail or box starts along the line
    float length = 0.0f;  // of a rail (it runs straight from `at` to `at + length` at `offset`)
};

// The things on a bot's way down a track, in the order it meets them: the ramps of its lanes to
// jump from (also those just before a split), the gaps to jump over, the low rails of its lanes to ride onto
// from the snow and one box of each row of trick or pose boxes (the route number picks which, so bots riding
// together spread over a row instead of all going for one box).
//
//   PilotCourse course(track, routeNumber);
//   PilotAim aim = course.Aim(distance, speed, needsTrick, needsPose);
class PilotCourse {
  public:
    static constexpr float c_lineUpDistance = 40.0f;  // metres before a ramp it moves onto its line
    static constexpr float c_narrowLineUp = 60.0f;    // the same before a rail or a box
    static constexpr float c_rampCharge = 12.0f;      // metres before a ramp's foot it holds jump
    static constexpr float c_minJumpSpeed = 6.0f;     // slower, it would not reach the lip or the rail
    static constexpr float c_bigAirHeight = 3.0f;     // ramps with a lip this high give room for a spin
    // Rails whose top is at most this high (m) the board slides onto from the snow; the bot rides
    // those and leaves higher ones alone.
    static constexpr float c_rideOnHeight = 0.35f;

    PilotCourse(const TrackDescription& track, std::uint32_t route);

    const PilotRoute& Route() const { return _route; }
    // At `distance` along the line, riding at `speed` (m/s over the snow). Boxes count only while
    // the bot wants what they hold. With nothing ahead it holds its lane.
    PilotAim Aim(float distance, float speed, bool needsTrick, bool needsPose) const;

  private:
    struct Mark {
        PilotMark kind = PilotMark::None;
        float from = 0.0f;  // where the bot starts lining up
        float at = 0.0f;    // where the thing starts
        float to = 0.0f;    // where the bot lets it go
        float offset = 0.0f;
        float height = 0.0f;
        float length = 0.0f;
    };

    void AddBoxRows(const TrackDescription& track);
    static bool Jump(const Mark& mark, float distance, float speed);

    PilotRoute _route;
    std::vector<Mark> _marks;  // by `at`
};

}  // namespace game
