#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rider/camera/CameraParameters.h"

namespace game {

class CameraProfileOverride;

// The parameter set a follow camera uses, and the look override that came with it.
struct ActiveCameraParameters {
    CameraParameters parameters;
    engine::Ref<engine::Transform> overrideLookTransform;
    float lookWeight = 1.0f;  // weight of the look override
};

// Without overrides: the default profile. With overrides: the weighted mean of the
// override profiles' placement and smoothing values (the default takes no part; the
// other values stay 0), and the look rotation of the last override that has one, with
// its weight. Overrides without a profile (a weight sum of 0 or less) keep the default
// values, so the camera never divides by zero. Destroyed overrides are skipped.
ActiveCameraParameters BlendCameraProfiles(const CameraParameters& defaults,
                                           const std::vector<engine::Ref<CameraProfileOverride>>& overrides);

}  // namespace game
