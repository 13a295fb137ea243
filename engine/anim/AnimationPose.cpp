/*
 * Stores one value per controller channel, at the same index as the channel's definition, and
 * looks values up by name through that definition list. Without controller data the list is empty
 * and each named lookup gives the rest value.
 */
#include "engine/anim/AnimationPose.h"

namespace engine {

AnimationPose::AnimationPose(std::shared_ptr<const AnimationControllerData> data) : _data(std::move(data)) {
    if (_data) {
        _values.resize(_data->channels.size());
    }
    SetToRest();
}

void AnimationPose::SetToRest() {
    for (size_t i = 0; i < _values.size(); ++i) {
        // The kind matters here: a rotation rests at the identity quaternion, not at four zeros.
        _values[i] = ChannelValue::Rest(_data->channels[i].kind);
    }
}

float AnimationPose::Number(std::string_view channel) const {
    int index = FindChannel(channel);
    return index < 0 ? 0.0f : _values[static_cast<size_t>(index)].Number();
}

Vec3 AnimationPose::Vector(std::string_view channel) const {
    int index = FindChannel(channel);
    return index < 0 ? Vec3(0.0f) : _values[static_cast<size_t>(index)].Vector();
}

Quat AnimationPose::Rotation(std::string_view channel) const {
    int index = FindChannel(channel);
    return index < 0 ? kIdentityRotation : _values[static_cast<size_t>(index)].Rotation();
}

}  // namespace engine
