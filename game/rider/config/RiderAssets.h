#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "game/rider/camera/CameramanProfile.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"

namespace game {

// Every shared rider asset of data/Rider/, read once at start-up: the tuning, the trick
// and pose catalogue and the camera profiles (by file name without ".json").
struct RiderAssets {
    static constexpr std::string_view c_cameraFolder = "Rider/Camera";

    PlayerControllerConfig config;
    TricksCollection tricks;
    PosesCollection poses;
    std::map<std::string, std::shared_ptr<const CameramanProfile>, std::less<>> cameraProfiles;

    // The profile of that name, or null.
    std::shared_ptr<const CameramanProfile> FindCameraProfile(std::string_view name) const;

    // Reads everything; every problem of every file is reported and fails the load.
    static engine::AssetResult<std::shared_ptr<const RiderAssets>> Load(const engine::DataFolder& data);
};

}  // namespace game
