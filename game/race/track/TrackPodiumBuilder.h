#pragma once

#include <vector>

#include "game/race/track/BuiltTrack.h"
#include "game/race/track/CenterLine.h"

namespace engine {
class GameObject;
class MeshBuilder;
}  // namespace engine

namespace game {

// The podium of the race's end: four steps side by side (2nd, 1st, 3rd, 4th from the left as seen from the
// track), standing beside the run-out and facing the track. What the builder makes for the podium logic:
//
//   EndPodium                 facing the track; children:
//     Place_<rank> (1..4)     the step, a solid box on the "Track" layer; children
//       SpawnPoint            where the rider stands, facing the track
//       CameraPov             where the rider's camera looks from
//       Cup                   ranks 1..3: a cup with its own look (TrackVisual), to show or hide
//     CameraPov               the point the follow cameras aim at
//     EndCamera               the closing camera's place, on the track looking at the podium
namespace TrackPodiumBuilder {

constexpr int c_places = 4;
constexpr float c_runOutDistance = 15.0f;  // default: this far past the finish line
constexpr float c_halfLength = 4.2f;       // along the track
constexpr float c_depth = 2.0f;            // of a step, across the track

// The default spot: past the finish line, just beyond the bank on the side away from the finish lift.
TrackPodium DefaultPlace(const CenterLine& line, const TrackDescription& track);
// Builds the podium under `parent` at `offset` from the line's frame; its steps are drawn into `look`
// (world space), the cups go to `track.visuals`.
engine::GameObject& Build(engine::GameObject& parent, const TrackFrame& frame, float offset,
                          const TrackDescription& description, engine::MeshBuilder& look, BuiltTrack& track);

}  // namespace TrackPodiumBuilder
}  // namespace game
