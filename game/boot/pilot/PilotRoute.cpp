#include "game/boot/pilot/PilotRoute.h"

#include <cmath>
#include <limits>

namespace game {

PilotRoute::PilotRoute(const TrackDescription& track, std::uint32_t route)
    : _branches(track.branches), _route(route) {}

const TrackBranch* PilotRoute::BranchAt(float distance) const {
    for (const TrackBranch& branch : _branches) {
        if (!branch.paths.empty() && distance >= branch.from - c_leadIn && distance <= branch.to) {
            return &branch;
        }
    }
    return nullptr;
}

std::uint32_t PilotRoute::LaneIndex(const TrackBranch& branch) const {
    // Each split is indexed from its own position in the list as well, so one route does not
    // always take the leftmost (or the same coloured) lane when splits have as many lanes.
    std::uint32_t order = 0;
    for (const TrackBranch& other : _branches) {
        if (&other == &branch) {
            break;
        }
        ++order;
    }
    return (_route + order) % static_cast<std::uint32_t>(branch.paths.size());
}

float PilotRoute::LaneOffset(float distance) const {
    const TrackBranch* branch = BranchAt(distance);
    return branch ? branch->paths[LaneIndex(*branch)].offset : 0.0f;
}

bool PilotRoute::InLane(float distance, float offset, bool fromLeadIn) const {
    const TrackBranch* branch = BranchAt(distance);
    if (branch == nullptr || (!fromLeadIn && distance < branch->from)) {
        return true;
    }
    std::uint32_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::uint32_t i = 0; i < branch->paths.size(); ++i) {
        const float gap = std::abs(branch->paths[i].offset - offset);
        if (gap < best) {
            best = gap;
            nearest = i;
        }
    }
    return nearest == LaneIndex(*branch);
}

}  // namespace game
