/*
 * Reduces an analog axis to a held direction, remembering the last answer between calls.
 */
#include "engine/platform/GamepadStick.h"

namespace engine {

int GamepadStickAxis::Update(float value) {
    const float along = static_cast<float>(_direction) * value;
    // From 1, 0.4 holds, 0.3 releases, -0.6 flips.
    if (_direction != 0 && along >= kReleaseAt) {
        return _direction;  // still held the same way
    }
    if (value <= -kPressAt) {
        _direction = -1;
    } else if (value >= kPressAt) {
        _direction = 1;
    } else {
        _direction = 0;
    }
    return _direction;
}

}  // namespace engine
