#pragma once

#include "game/race/track/TrackDescription.h"

namespace game::test {

// A wide slope that bends left and right again, so a rider that does not steer drifts off the
// middle, with a kicker in the middle of the bend.
inline TrackDescription BendingSlope() {
    TrackDescription track;
    track.name = "bending_slope";
    track.width = 30.0f;
    track.points = {{engine::Vec3(0.0f, 120.0f, 0.0f)},
                    {engine::Vec3(0.0f, 95.0f, 110.0f)},
                    {engine::Vec3(-35.0f, 68.0f, 220.0f)},
                    {engine::Vec3(-35.0f, 40.0f, 340.0f)}};
    track.ramps = {{"kicker", 200.0f, 0.0f, 8.0f, 12.0f, 1.2f}};
    track.finish.at = 320.0f;
    track.startLift = {2.0f, -30.0f, 4};
    track.finishLift = {330.0f, 30.0f, 4};
    return track;
}

}  // namespace game::test
