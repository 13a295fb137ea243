#pragma once

#include <string>
#include <vector>

#include "game/race/track/TrackDescription.h"
#include "game/telemetry/TrackedData.h"
#include "game/telemetry/plot/PlotCanvas.h"

namespace engine {
class Font;
}

namespace game {

// The designers' pictures of a track's match records.
namespace MatchPlot {

// What is drawn where it happened, each in its own colour and shape.
enum class Mark { FailedLanding, Reset, TrickLanded, TrickFailed, SpinLanded, SpinFailed };

struct MarkCount {
    Mark mark;
    int count = 0;
};

// The track seen from above, downhill to the right (the centre line, the running
// surface with its banks, the lanes of its branches in their colours, the
// checkpoints, start and finish), with every failed landing, reset and trick and
// spin attempt of the records drawn where it happened, and a legend with the
// counts. `title` names the track.
PlotCanvas WhereRidersFail(const TrackDescription& track, const std::string& title,
                           const std::vector<TrackedData>& records, engine::Font* font,
                           std::vector<MarkCount>* counts = nullptr);

// How often each lane of a branch was taken (passes of the checkpoints on it).
struct BranchRoutes {
    const TrackBranch* branch = nullptr;
    std::vector<int> passes;  // one a path of the branch, in its order
    int Total() const;
};
std::vector<BranchRoutes> CountRoutes(const TrackDescription& track, const std::vector<TrackedData>& records);

// How often each lane of each branch was taken: a bar for each colour with its
// share of the passes through the branch (by the checkpoints on the lanes).
PlotCanvas RouteShares(const TrackDescription& track, const std::string& title,
                       const std::vector<TrackedData>& records, engine::Font* font);

}  // namespace MatchPlot
}  // namespace game
