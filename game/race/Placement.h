#pragma once

#include <span>
#include <vector>

namespace game {

// What the placement of one racer is decided on.
struct PlacementInput {
    int laps = 0;             // laps begun (tracked)
    bool seated = false;      // on a lift after crossing the line
    float progress = 0.0f;    // distance to the finish point / race length (0 at the finish)
    bool hasProgress = true;  // racers without a value are never counted ahead
};

// Whether y is ahead of x: more laps; or the same laps with y seated and x not; or
// otherwise the same laps and y strictly nearer the finish. Only "y seated, x not"
// is special: a seated x is judged against an unseated y by distance.
bool IsAhead(const PlacementInput& y, const PlacementInput& x);

// 1 + the number of racers ahead of each one. Ties share a placement (two
// seconds, then a fourth).
std::vector<int> ComputePlacements(std::span<const PlacementInput> racers);
// The same into `placements` (one per racer), which allocates nothing: the standings
// place every racer every frame.
void ComputePlacements(std::span<const PlacementInput> racers, std::span<int> placements);

}  // namespace game
