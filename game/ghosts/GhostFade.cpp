/*
 * Moves a visibility value linearly toward 0 or 1. SetVisible picks the target and starts the run,
 * and Step, called once per frame, advances it through SetValue.
 */
#include "game/ghosts/GhostFade.h"

#include <algorithm>

namespace game {

bool GhostFade::SetValue(float value) {
    if (value == _value) {
        return false;
    }
    _value = value;
    return true;
}

bool GhostFade::SetVisible(bool visible) {
    if (visible == _visible) {
        return false;
    }
    _visible = visible;
    _running = true;
    return true;
}

bool GhostFade::Step(float dt) {
    if (!_running) {
        return false;
    }
    const float speed = fadeOutTime > 0.0f ? 1.0f / fadeOutTime : 1e9f;
    // Not yet applied counts as hidden.
    const float current = std::max(_value, 0.0f);
    float next = current;
    if (_visible) {
        if (current < 1.0f) {
            // With fadeOutTime 0.56 and dt 0.14 the value rises by 0.25. Reaching 1 leaves
            // _running set; the next Step clears it and returns false.
            next = std::min(1.0f, current + dt * speed);
        } else {
            next = 1.0f;
            _running = false;
        }
    } else {
        if (current > 0.0f) {
            next = std::max(0.0f, current - dt * speed);
        } else {
            next = 0.0f;
            _running = false;
        }
    }
    return SetValue(next);
}

}  // namespace game
