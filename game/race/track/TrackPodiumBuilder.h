#pragma once

#include <vector>

#include "game/race/track/BuiltTrack.h"
#include "game/race/track/CenterLine.h"

namespace engine {
class GameObject;
class MeshBuilder;
}  // namespace engine

namespace game {

// The podium of the race's end: three steps side by side (2nd, 1st, 3rd from the left as seen from the
// track), standing beside the run-out and facing the track, with the EndPodium component that sends
// finishers there. What the builder makes:
//
//   EndPodium                 facing the track; the EndPodium component; children:
//     Place_<rank> (1..3)     the step, a solid box on the "Track" layer; children
//       SpawnPoint            where the rider stands, facing the track
//       CameraPov             where the rider's camera comes in from, on the track side
//       Cup                   a cup with its own look (TrackVisual) beside the rider, gold, silver, bronze
//       TimeText              a world canvas on the step's front: the rider's time
//       Number                the rank, painted on the front below the time
//       NamePlate             the rider's name over its head (PodiumPlate)
//     CameraPov               behind the podium: the riders' cameras look across their rider at it
//     EndCamera               the closing camera sequence (inactive): a Timeline moving its child
//       Camera                the closing camera, full screen, in from the track towards the podium
namespace TrackPodiumBuilder {

constexpr int c_places = 3;
constexpr float c_runOutDistance = 15.0f;  // default: this far past the finish line
constexpr float c_halfLength = 3.3f;       // along the track
constexpr float c_depth = 2.0f;            // of a step, across the track

// The default spot: past the finish line, just beyond the bank on the side away from the finish lift.
TrackPodium DefaultPlace(const CenterLine& line, const TrackDescription& track);
// Builds the podium under `parent` at `offset` from the line's frame; its steps are drawn into `look`
// (world space), the cups go to `track.visuals`.
engine::GameObject& Build(engine::GameObject& parent, const TrackFrame& frame, float offset,
                          const TrackDescription& description, engine::MeshBuilder& look, BuiltTrack& track);

}  // namespace TrackPodiumBuilder
}  // namespace game
