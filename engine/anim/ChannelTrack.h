#pragma once

#include <string>
#include <vector>

#include "engine/anim/ChannelValue.h"
#include "engine/assets/ConfigReader.h"

namespace engine {

// Keyframes of one channel over time, sampled with linear (numbers, vectors)
// or spherical (rotations) interpolation and held flat before the first and
// after the last key.
//
//   {"channel": "Body.rotation", "kind": "rotation",
//    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}
//
// Rotation values are Euler degrees [x, y, z] (or a quaternion [x, y, z, w]);
// vectors [x, y, z]; numbers plain. Key times must not decrease.
struct ChannelKey {
    float time = 0.0f;
    ChannelValue value;
};

class ChannelTrack {
  public:
    ChannelTrack() = default;
    ChannelTrack(std::string channel, ChannelKind kind, std::vector<ChannelKey> keys)
        : _channel(std::move(channel)), _kind(kind), _keys(std::move(keys)) {}

    const std::string& Channel() const { return _channel; }
    ChannelKind Kind() const { return _kind; }
    const std::vector<ChannelKey>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    ChannelValue Sample(float time) const;

    // The keys alone, for a channel whose name and kind the caller knows
    // (timeline transform tracks).
    void ReadKeys(ConfigReader& reader);

  private:
    friend void ReadConfig(ConfigReader& reader, ChannelTrack& track);

    std::string _channel;
    ChannelKind _kind = ChannelKind::Number;
    std::vector<ChannelKey> _keys;
};

void ReadConfig(ConfigReader& reader, ChannelTrack& track);

}  // namespace engine
