#pragma once

#include "engine/core/Component.h"

namespace game {

// On a camera object of a race: when it wakes, the scene's fog ends at the race's far
// distance (CameraLens::c_raceFarClip) and, when the object has a camera, that camera
// draws no further. (The engine has no screen-effects stack to switch off.)
class CameraSetupHelper : public engine::Component {
  public:
    void Awake() override;
};

}  // namespace game
