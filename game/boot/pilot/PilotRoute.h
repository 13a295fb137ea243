#pragma once

#include <cstdint>
#include <vector>

#include "game/race/track/TrackDescription.h"

namespace game {

// The way one bot takes down a track: where the run splits into lanes side by side, the route
// number picks one lane of every split (the same number, the same lanes), and the bot keeps to
// that lane from a little before the split until the lanes join again.
//
//   PilotRoute route(track, 2);
//   float aim = route.LaneOffset(distance);         // across the centre line, 0 outside splits
//   if (route.InLane(ramp.at, ramp.offset)) { ... } // a ramp the bot can reach from its lane
class PilotRoute {
  public:
    // Metres before a split's start where the bot moves over to its lane.
    static constexpr float c_leadIn = 45.0f;

    PilotRoute(const TrackDescription& track, std::uint32_t route);

    std::uint32_t Route() const { return _route; }
    // Offset from the centre line the bot holds at a distance (0 where the run does not split).
    float LaneOffset(float distance) const;
    // Whether something placed at `distance`, `offset` lies on the bot's way: outside splits
    // everything does; inside one, only what lies nearer its own lane than any other. With
    // `fromLeadIn` the same holds on the way to a split already (for what the bot may skip, so
    // that it does not reach the split on the wrong side).
    bool InLane(float distance, float offset, bool fromLeadIn = false) const;

  private:
    // The split whose lanes the bot is in or moving to at a distance, or null.
    const TrackBranch* BranchAt(float distance) const;
    // Index of the lane this route takes in a split (the split has paths).
    std::uint32_t LaneIndex(const TrackBranch& branch) const;

    std::vector<TrackBranch> _branches;  // the track's, kept so the route outlives its description
    std::uint32_t _route;
};

}  // namespace game
