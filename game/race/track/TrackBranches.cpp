/*
 * Answers questions about a track's branches by linear search, keeping no state. LaneSpan builds
 * on Dividers, and both expect the paths in order from left to right.
 */
#include "game/race/track/TrackBranches.h"

#include <algorithm>

namespace game::TrackBranches {

bool KnownColour(std::string_view colour) {
    return std::find(std::begin(c_colours), std::end(c_colours), colour) != std::end(c_colours);
}

const TrackBranch* At(const TrackDescription& track, float at) {
    for (const TrackBranch& branch : track.branches) {
        // Both ends count, so where two branches touch, the earlier in the list wins.
        if (at >= branch.from && at <= branch.to) {
            return &branch;
        }
    }
    return nullptr;
}

std::vector<float> Dividers(const TrackBranch& branch) {
    std::vector<float> dividers;
    for (std::size_t i = 1; i < branch.paths.size(); ++i) {
        dividers.push_back((branch.paths[i - 1].offset + branch.paths[i].offset) * 0.5f);
    }
    return dividers;
}

std::pair<float, float> LaneSpan(const TrackBranch& branch, std::size_t index, float outer) {
    const std::vector<float> dividers = Dividers(branch);
    // Needs index below the path count. Paths at -8, 0 and 8 with outer 15 give -15 to -4, -4 to 4
    // and 4 to 15.
    const float left = index == 0 ? -outer : dividers[index - 1];
    const float right = index + 1 >= branch.paths.size() ? outer : dividers[index];
    return {left, right};
}

const TrackBranchPath* PathOfCheckpoint(const TrackBranch& branch, std::string_view checkpointId) {
    const TrackBranchPath* found = nullptr;
    for (const TrackBranchPath& path : branch.paths) {
        if (!path.colour.empty() && checkpointId.find(path.colour) != std::string_view::npos) {
            if (found) {
                // A second match makes the id ambiguous, which counts as no match.
                return nullptr;
            }
            found = &path;
        }
    }
    return found;
}

}  // namespace game::TrackBranches
