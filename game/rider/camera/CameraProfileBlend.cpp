/*
 * Merges the active overrides into one parameter set by summing weighted values and dividing by
 * the weight total, while picking up the look override on the way. Every value in the table of
 * member pointers is blended alike, so blending another float parameter takes only a new entry
 * there.
 */
#include "game/rider/camera/CameraProfileBlend.h"

#include <array>

#include "game/rider/camera/CameraProfileOverride.h"

namespace game {

namespace {

// The values a blend averages, in the order they are authored.
constexpr std::array<float CameraParameters::*, 11> c_blendedValues = {
    &CameraParameters::pivotHeight,
    &CameraParameters::pivotHorizontalOffset,
    &CameraParameters::pivotXAngle,
    &CameraParameters::camDistance,
    &CameraParameters::targetFollowTime,
    &CameraParameters::targetFollowMaxSpeed,
    &CameraParameters::horizontalRotateTime,
    &CameraParameters::horizontalRotateMaxSpeed,
    &CameraParameters::pivotMoveTime,
    &CameraParameters::pivotRotateTime,
    &CameraParameters::cameraCollisionReturnTime,
};

}  // namespace

ActiveCameraParameters BlendCameraProfiles(const CameraParameters& defaults,
                                           const std::vector<engine::Ref<CameraProfileOverride>>& overrides) {
    ActiveCameraParameters active;
    active.parameters = defaults;
    if (overrides.empty()) {
        return active;
    }
    // The blended values start at 0, as the sums below need.
    CameraParameters blended;
    float weightSum = 0.0f;
    for (const engine::Ref<CameraProfileOverride>& ref : overrides) {
        const CameraProfileOverride* entry = ref.Get();
        if (entry == nullptr) {
            continue;
        }
        if (entry->cameramanProfile) {
            const CameraParameters& p = entry->cameramanProfile->cameraParameters;
            for (float CameraParameters::*value : c_blendedValues) {
                blended.*value += entry->weight * p.*value;
            }
            // Only overrides with a profile count here, so one that just steers the look does not
            // dilute the mean.
            weightSum += entry->weight;
        }
        if (entry->lookRotationOverride) {
            active.overrideLookTransform = entry->lookRotationOverride;
            active.lookWeight = entry->weight;
        }
    }
    if (weightSum > 0.0f) {
        // Weights 1 and 3 with camera distances 4 and 8 sum to 28, and 28 / 4 gives 7.
        for (float CameraParameters::*value : c_blendedValues) {
            blended.*value /= weightSum;
        }
        active.parameters = blended;
    }
    return active;
}

}  // namespace game
