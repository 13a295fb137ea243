#pragma once

#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/race/Placement.h"

namespace engine {
class Component;
}

namespace game {

// The standings of one race: every rider and ghost in it, their progress to the
// finish (0 at the finish point, about 1 at the start), tracked laps, live
// placements and the finish order. The racing modes keep one each.
class RaceStandings {
  public:
    using Rider = const engine::Component*;

    // Empties the tables; the race length is the straight distance from the
    // start anchor to the finish anchor.
    void Begin(const engine::Vec3& finishPoint, const engine::Vec3& startPoint);
    // Joins a rider with 0 laps, placement 0 and progress 0 (ghosts first, then
    // the players' riders).
    void Add(const engine::Component& rider);

    // One frame of the race: progress from each rider's position, then the
    // placements (ties shared). `seated` answers whether a rider rides a lift.
    // Allocates nothing once the riders have joined.
    void Step(const std::function<bool(const engine::Component&)>& seated);

    float Progress(Rider rider) const;  // 0 when not in the race
    int Ranking(Rider rider) const;     // 0 when not in the race
    int Laps(Rider rider) const;        // 0 when not in the race
    void SetLaps(Rider rider, int laps);

    // Finish order: the rider crossed the line for the last time (once).
    // Returns its finishing rank.
    int AppendFinished(const engine::Component& rider);
    bool HasFinished(Rider rider) const;
    // 1-based finishing rank, or the largest int when not finished.
    int FinishedPlacement(Rider rider) const;
    // End of the race: the riders that did not finish follow the finishers in
    // ascending order of `time`.
    void Complete(const std::function<float(const engine::Component&)>& time);

    const std::vector<engine::Ref<engine::Component>>& Playing() const { return _playing; }
    const std::vector<engine::Ref<engine::Component>>& Finished() const { return _finished; }
    float RaceLength() const { return _length; }

  private:
    struct Tracked {
        float progress = 0.0f;
        int ranking = 0;
        int laps = 0;
    };
    const Tracked* Find(Rider rider) const;

    engine::Vec3 _finishPoint{0.0f};
    float _length = 1.0f;
    std::vector<engine::Ref<engine::Component>> _playing;
    std::vector<engine::Ref<engine::Component>> _finished;
    std::map<Rider, Tracked> _tracked;
    // Step's working rows, kept between frames.
    std::vector<PlacementInput> _inputs;
    std::vector<Tracked*> _entries;
    std::vector<int> _placements;
};

}  // namespace game
