#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/ChannelTrack.h"
#include "engine/anim/TimedEvents.h"
#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"

namespace engine {

// Moves an object (a camera, a prop) along keyed local positions and rotations.
//   {"target": "Camera", "position": [{"time": 0, "value": [0, 2, -5]}, ...], "rotation": [...]}
struct TimelineTransformTrack {
    std::string target;  // path below the timeline's object ("." for itself)
    ChannelTrack position{"position", ChannelKind::Vector, {}};
    ChannelTrack rotation{"rotation", ChannelKind::Rotation, {}};
};

void ReadConfig(ConfigReader& reader, TimelineTransformTrack& track);

// Keeps an object active during time ranges [start, end) and inactive otherwise.
//   {"target": "Banner", "active": [[0, 2.5], [4, 6]]}
struct TimelineActivationTrack {
    std::string target;
    std::vector<std::pair<float, float>> ranges;

    bool ActiveAt(float time) const;
};

void ReadConfig(ConfigReader& reader, TimelineActivationTrack& track);

// An authored sequence (a track intro, a cutscene) of `duration` seconds
// (data/Timelines/*.json):
//   {"duration": 8, "markers": [{"time": 2, "name": "Cheer_0"}, {"time": 8, "name": "introEnd"}],
//    "transforms": [...], "activations": [...]}
struct TimelineData {
    float duration = 1.0f;
    TimedEvents markers;
    std::vector<TimelineTransformTrack> transforms;
    std::vector<TimelineActivationTrack> activations;

    static AssetResult<std::shared_ptr<const TimelineData>> Load(const DataFolder& folder,
                                                                 std::string_view path);
    static AssetResult<std::shared_ptr<const TimelineData>> Parse(std::string_view text,
                                                                  std::string_view fileName);
};

void ReadConfig(ConfigReader& reader, TimelineData& data);

}  // namespace engine
