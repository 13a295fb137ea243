#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationParameter.h"
#include "engine/anim/AnimationStateMachine.h"
#include "engine/anim/ChannelValue.h"
#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"

namespace engine {

// A pose channel any clip of the controller drives.
struct AnimationChannel {
    std::string name;
    ChannelKind kind = ChannelKind::Number;
};

// The authored side of an animation controller (data/Animation/*.json):
//
//   {"parameters": [{"name": "IsGrounded", "kind": "flag", "default": true}, ...],
//    "clips": {"Idle": {"duration": 1, "loop": true, "tracks": [...], "events": [...]}, ...},
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "transitions": [...]}],
//                "anyState": [...]}]}
//
// Loading checks every name: states, clips, transition targets, condition
// parameters and modes (a flag takes if/ifNot, a trigger if, an integer
// equals/notEqual/greater/less, a number greater/less), and that a channel has
// one kind in every clip.
struct AnimationControllerData {
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimationLayer> layers;
    std::vector<AnimationChannel> channels;
    // clipChannels[clip][track] is the channel index of that track.
    std::vector<std::vector<int>> clipChannels;

    int FindParameter(std::string_view name) const;
    int FindChannel(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    static AssetResult<std::shared_ptr<const AnimationControllerData>> Load(const DataFolder& folder,
                                                                            std::string_view path);
    static AssetResult<std::shared_ptr<const AnimationControllerData>> Parse(std::string_view text,
                                                                             std::string_view fileName);
};

void ReadConfig(ConfigReader& reader, AnimationControllerData& data);

}  // namespace engine
