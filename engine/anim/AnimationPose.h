#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/anim/ChannelValue.h"

namespace engine {

// The sampled, blended value of every channel of a controller after a step:
// what the rig reads to pose its parts. Channels that nothing drives read as
// their rest value (0, zero vector, no rotation).
class AnimationPose {
  public:
    AnimationPose() = default;
    explicit AnimationPose(std::shared_ptr<const AnimationControllerData> data);

    size_t ChannelCount() const { return _values.size(); }
    // -1 when the controller has no such channel.
    int FindChannel(std::string_view name) const { return _data ? _data->FindChannel(name) : -1; }
    const AnimationChannel& Channel(size_t index) const { return _data->channels[index]; }
    const ChannelValue& Value(size_t index) const { return _values[index]; }

    // By name; the rest value for an unknown channel.
    float Number(std::string_view channel) const;
    Vec3 Vector(std::string_view channel) const;
    Quat Rotation(std::string_view channel) const;

    void SetToRest();
    void Set(size_t index, const ChannelValue& value) { _values[index] = value; }

  private:
    std::shared_ptr<const AnimationControllerData> _data;
    std::vector<ChannelValue> _values;
};

}  // namespace engine
