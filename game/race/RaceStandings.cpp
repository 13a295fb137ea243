/*
 * Ranks the riders of a race while it runs and keeps the order in which they finish. Begin must
 * come first, then Add for each rider, then Step every frame; AppendFinished takes riders as they
 * cross the line, and Complete adds the rest at the end. The tracked values are keyed by the
 * rider's address and stay after the rider is destroyed, while the playing and finished lists hold
 * references that then turn null.
 */
#include "game/race/RaceStandings.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/race/Placement.h"

namespace game {

void RaceStandings::Begin(const engine::Vec3& finishPoint, const engine::Vec3& startPoint) {
    _finishPoint = finishPoint;
    _length = glm::distance(finishPoint, startPoint);
    _playing.clear();
    _finished.clear();
    _tracked.clear();
}

void RaceStandings::Add(const engine::Component& rider) {
    // Adding a rider twice changes nothing, so its laps and placement are not reset.
    if (_tracked.contains(&rider)) {
        return;
    }
    _playing.emplace_back(const_cast<engine::Component*>(&rider));
    _tracked[&rider] = Tracked{};
    // Room for every joined rider is made here, so that Step can fill its rows without allocating.
    _inputs.reserve(_playing.size());
    _entries.reserve(_playing.size());
    _placements.reserve(_playing.size());
}

void RaceStandings::Step(const std::function<bool(const engine::Component&)>& seated) {
    // Tracks whose start and finish anchors coincide have no length: every rider
    // is then at the finish rather than at an infinite distance.
    const float length = _length > 0.0f ? _length : 1.0f;
    // The buffers keep their room from frame to frame (they grow only while riders join).
    _inputs.clear();
    _entries.clear();
    for (const auto& ref : _playing) {
        const engine::Component* rider = ref.Get();
        if (!rider) {
            continue;  // a rider destroyed with its scene keeps its last values
        }
        Tracked& tracked = _tracked[rider];
        // At a length of 200, a rider 50 away from the finish gets 0.25. The distance is a
        // straight line, so a rider farther off than the start gets more than 1.
        tracked.progress = glm::distance(rider->GetTransform().Position(), _finishPoint) / length;
        _inputs.push_back({tracked.laps, seated && seated(*rider), tracked.progress, true});
        // Row i of the inputs, entries and placements is the same rider, so a destroyed one must
        // be left out of all of them. The pointer stays good because a std::map does not move its
        // elements.
        _entries.push_back(&tracked);
    }
    _placements.resize(_inputs.size());
    ComputePlacements(_inputs, _placements);
    for (size_t i = 0; i < _entries.size(); ++i) {
        _entries[i]->ranking = _placements[i];
    }
}

const RaceStandings::Tracked* RaceStandings::Find(Rider rider) const {
    // The pointer serves only as a key and is not followed, so the last values of a destroyed
    // rider can still be asked for.
    const auto it = _tracked.find(rider);
    return it != _tracked.end() ? &it->second : nullptr;
}

float RaceStandings::Progress(Rider rider) const {
    const Tracked* t = Find(rider);
    return t ? t->progress : 0.0f;
}

int RaceStandings::Ranking(Rider rider) const {
    const Tracked* t = Find(rider);
    return t ? t->ranking : 0;
}

int RaceStandings::Laps(Rider rider) const {
    const Tracked* t = Find(rider);
    return t ? t->laps : 0;
}

void RaceStandings::SetLaps(Rider rider, int laps) {
    if (auto it = _tracked.find(rider); it != _tracked.end()) {
        it->second.laps = laps;
    }
}

// A second call for the same rider adds nothing and returns the rank it already has.
int RaceStandings::AppendFinished(const engine::Component& rider) {
    if (!HasFinished(&rider)) {
        _finished.emplace_back(const_cast<engine::Component*>(&rider));
    }
    return FinishedPlacement(&rider);
}

bool RaceStandings::HasFinished(Rider rider) const {
    return std::any_of(_finished.begin(), _finished.end(),
                       [rider](const auto& r) { return r.Get() == rider; });
}

// The rank is the position in the list plus one. A destroyed finisher keeps its slot, so after A
// and B finish and A is destroyed, B is still 2.
int RaceStandings::FinishedPlacement(Rider rider) const {
    for (size_t i = 0; i < _finished.size(); ++i) {
        if (_finished[i].Get() == rider) {
            return static_cast<int>(i) + 1;
        }
    }
    return std::numeric_limits<int>::max();
}

void RaceStandings::Complete(const std::function<float(const engine::Component&)>& time) {
    std::vector<engine::Ref<engine::Component>> sorted;
    for (const auto& ref : _playing) {
        if (ref.Get()) {
            sorted.push_back(ref);
        }
    }
    // Equal times keep the order in which the riders joined. The comparison follows the
    // references, which is why destroyed riders were dropped above.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&time](const auto& a, const auto& b) { return time(*a.Get()) < time(*b.Get()); });
    for (const auto& ref : sorted) {
        // Finishers keep their rank whatever their time: with C finished, A at 80 and B at 70, the
        // order becomes C, B, A.
        if (!HasFinished(ref.Get())) {
            _finished.push_back(ref);
        }
    }
}

}  // namespace game
