#pragma once

#include <string>
#include <vector>

#include "engine/anim/ChannelTrack.h"
#include "engine/anim/TimedEvents.h"
#include "engine/assets/ConfigReader.h"

namespace engine {

// A keyframed clip: tracks of named pose channels over `duration` seconds,
// looping or held at the end, with named events at times.
//
//   {"duration": 0.8, "loop": false,
//    "tracks": [{"channel": "Body.rotation", "kind": "rotation", "keys": [...]}],
//    "events": [{"time": 0.8, "name": "ResetAction"}]}
struct AnimationClip {
    std::string name;  // its key in the controller's "clips"
    float duration = 1.0f;
    bool loop = false;
    std::vector<ChannelTrack> tracks;
    TimedEvents events;

    // The clip time of a play time: wrapped when looping, else held at the end.
    float ClipTime(double playTime) const;
};

void ReadConfig(ConfigReader& reader, AnimationClip& clip);

}  // namespace engine
