/*
 * Ranks racers by comparing each one with all the others, which is quadratic but needs no sorting
 * and keeps the input order. The vector overload sizes its result and leaves the work to the span
 * overload.
 */
#include "game/race/Placement.h"

namespace game {

bool IsAhead(const PlacementInput& y, const PlacementInput& x) {
    if (y.laps != x.laps) {
        return y.laps > x.laps;
    }
    if (y.seated && !x.seated) {
        return true;
    }
    return y.progress < x.progress;
}

std::vector<int> ComputePlacements(std::span<const PlacementInput> racers) {
    std::vector<int> placements(racers.size(), 1);
    ComputePlacements(racers, placements);
    return placements;
}

void ComputePlacements(std::span<const PlacementInput> racers, std::span<int> placements) {
    // Stops at the shorter span, so surplus entries in placements keep their old values.
    for (size_t x = 0; x < racers.size() && x < placements.size(); ++x) {
        int placement = 1;
        for (size_t y = 0; y < racers.size(); ++y) {
            if (y != x && racers[y].hasProgress && IsAhead(racers[y], racers[x])) {
                ++placement;
            }
        }
        placements[x] = placement;
    }
}

}  // namespace game
