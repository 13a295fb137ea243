/*
 * Sorts a trick's motion into one body shape: loop spins decide first, and the held pose counts
 * only when no axis spins faster than 1 degree per second.
 */
#include "game/rider/animation/TrickStyle.h"

#include <cmath>

namespace game {

namespace {
constexpr float c_spinning = 1.0f;  // degrees per second
constexpr float c_posed = 10.0f;    // degrees
}  // namespace

TrickStyle TrickStyleOf(const TrickConfig::Trick& motion) {
    const engine::Vec3 spin = glm::abs(motion.spinLoopSpeeds);
    const int axes = (spin.x > c_spinning) + (spin.y > c_spinning) + (spin.z > c_spinning);
    if (axes >= 2) {
        return TrickStyle::cork;
    }
    if (spin.x > c_spinning) {
        return TrickStyle::flip;
    }
    if (spin.z > c_spinning) {
        return TrickStyle::roll;
    }
    if (axes == 1) {
        return TrickStyle::any;  // a flat spin
    }
    const engine::Vec3 posed = glm::abs(motion.spinPoseEuler);
    // Yaw wins ties: a pose of (12, 12, 0) is a shifty, while (12, 5, 0) falls through to press.
    if (posed.y >= c_posed && posed.y >= posed.x && posed.y >= posed.z) {
        return TrickStyle::shifty;
    }
    if (posed.x >= c_posed && posed.x >= posed.z) {
        return TrickStyle::press;
    }
    return TrickStyle::any;
}

}  // namespace game
