#pragma once

#include <memory>

#include "engine/anim/TimelineData.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"

namespace engine {
class GameObject;
}

namespace game {

// The intro of a race on a track: a camera flies down from high above the middle of the track, up the run
// towards the start, and ends low in front of the riders at the spawn points. Its timeline raises
// "Cheer_0".."Cheer_3" while the riders are in view and "introEnd" at its end (the race mode listens to
// both); `TrackDescription::intro` sets its length and height.
namespace TrackIntroFlight {

// Marker times, in seconds before the end of the flight.
constexpr float c_firstCheerBeforeEnd = 2.6f;
constexpr float c_cheerSpacing = 0.5f;

// The flight for a track: the transform track moves the child "Camera" (world space: the intro object
// sits at the origin, unturned).
std::shared_ptr<const engine::TimelineData> Flight(const CenterLine& line, const TrackDescription& track);
// Gives `intro` its child "Camera" (a full-screen camera drawing the shared world) and a Timeline playing
// the flight, and hides it until the race mode shows and plays it.
void Attach(engine::GameObject& intro, const CenterLine& line, const TrackDescription& track);

}  // namespace TrackIntroFlight
}  // namespace game
