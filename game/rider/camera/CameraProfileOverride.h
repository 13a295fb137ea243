#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/rider/camera/CameramanProfile.h"

namespace game {

// Placed in a level (the ski lift, the podium) to take a follow camera over: a profile
// blended by weight with the other active overrides, and/or an object whose
// orientation the camera should look along.
class CameraProfileOverride : public engine::Component {
  public:
    float weight = 1.0f;
    engine::Ref<engine::Transform> lookRotationOverride;       // optional
    std::shared_ptr<const CameramanProfile> cameramanProfile;  // optional
};

}  // namespace game
