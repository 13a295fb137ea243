/*
 * Ends the fog and the camera's view at one shared distance on waking, so geometry is fully fogged
 * where it is clipped.
 */
#include "game/rider/camera/CameraSetupHelper.h"

#include "engine/render/Camera.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/rider/camera/CameraLens.h"

namespace game {

void CameraSetupHelper::Awake() {
    engine::SceneRenderSettings::Of(GetScene()).fog.end = CameraLens::c_raceFarClip;
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->SetFarClip(CameraLens::c_raceFarClip);
    }
}

}  // namespace game
