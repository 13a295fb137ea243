#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "game/race/track/TrackDescription.h"

namespace game {

// The layout of a track's branches: which branch a distance lies on, where the dividers between its
// lanes run and how far each lane reaches across. Offsets are measured from the centre line like every
// other offset of the description.
namespace TrackBranches {

// The run colours a path may carry.
constexpr std::string_view c_colours[] = {"blue", "red", "black"};
// Lanes side by side are at least this far apart (centre to centre): a rider holding its lane swings a few
// metres either side of it in the turns.
constexpr float c_minLaneSpacing = 8.0f;
// An outer lane keeps this much snow between its path and the edge of the running surface.
constexpr float c_laneEdgeRoom = 2.5f;
// Thickness and height of the divider between two lanes.
constexpr float c_dividerWidth = 1.2f;
constexpr float c_dividerHeight = 1.4f;

bool KnownColour(std::string_view colour);
// The branch whose stretch [from, to] holds `at`, or null.
const TrackBranch* At(const TrackDescription& track, float at);
// The offsets of the dividers: one halfway between each pair of neighbouring paths.
std::vector<float> Dividers(const TrackBranch& branch);
// The offsets between which path `index` runs (the dividers beside it, or `outer` beyond the outermost
// paths).
std::pair<float, float> LaneSpan(const TrackBranch& branch, std::size_t index, float outer);
// The path whose colour the checkpoint id names, when it names exactly one of the branch's colours.
const TrackBranchPath* PathOfCheckpoint(const TrackBranch& branch, std::string_view checkpointId);

}  // namespace TrackBranches
}  // namespace game
