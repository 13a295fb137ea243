/*
 * Reads keyframes for one channel and samples them at a time. Sampling relies on keys in time
 * order, which the reader checks, and on the track's kind, which selects both how a key's value is
 * parsed and how two keys are blended.
 */
#include "engine/anim/ChannelTrack.h"

#include <algorithm>

namespace engine {

ChannelValue ChannelTrack::Sample(float time) const {
    if (_keys.empty()) {
        return ChannelValue::Rest(_kind);
    }
    // These two early returns also guarantee that the search below finds a key after the first one
    // and before the end, so both neighbours exist.
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Finds the first key strictly later than time. With keys at 0 and 0.5, time 0.125 gives a
    // span of 0.5 and t = 0.25.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const ChannelKey& key) { return t < key.time; });
    auto previous = next - 1;
    float span = next->time - previous->time;
    float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    return BlendChannel(_kind, previous->value, next->value, t);
}

void ChannelTrack::ReadKeys(ConfigReader& reader) {
    if (!reader.Json().is_array()) {
        reader.Fail("expected array of keys");
        return;
    }
    // Keys are gathered aside and replace the old ones at the end; input that is not an array
    // leaves the old keys in place.
    std::vector<ChannelKey> keys;
    for (size_t i = 0; i < reader.Json().size(); ++i) {
        ConfigReader element = reader.Element(i);
        if (!element.ExpectObject()) {
            continue;
        }
        element.AllowOnly({"time", "value"});
        ChannelKey key;
        element.Require("time", key.time);
        // Equal times are allowed and make a jump: with keys at 1, 2, 2 and 3, sampling at 2 gives
        // the second of the pair.
        if (!keys.empty() && key.time < keys.back().time) {
            element.Member("time").Fail("key times must not decrease");
        }
        if (!element.RequirePresent("value")) {
            continue;
        } else if (_kind == ChannelKind::Number) {
            float number = 0;
            element.Read("value", number);
            key.value = ChannelValue::FromNumber(number);
        } else if (_kind == ChannelKind::Vector) {
            Vec3 vector{0.0f};
            element.Read("value", vector);
            key.value = ChannelValue::FromVector(vector);
        } else {
            Quat rotation = kIdentityRotation;
            element.Read("value", rotation);
            key.value = ChannelValue::FromRotation(rotation);
        }
        keys.push_back(key);
    }
    _keys = std::move(keys);
}

void ReadConfig(ConfigReader& reader, ChannelTrack& track) {
    reader.AllowOnly({"channel", "kind", "keys"});
    reader.Require("channel", track._channel)
        .ReadEnum("kind", track._kind,
                  {{"number", ChannelKind::Number},
                   {"vector", ChannelKind::Vector},
                   {"rotation", ChannelKind::Rotation}});
    // The kind must be read before this point, since ReadKeys parses values by it.
    if (reader.RequirePresent("keys")) {
        ConfigReader keys = reader.Member("keys");
        track.ReadKeys(keys);
    }
}

}  // namespace engine
