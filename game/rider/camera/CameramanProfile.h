#pragma once

#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/rider/camera/CameraParameters.h"

namespace game {

// A shared camera profile asset (data/Rider/Camera/<name>.json): the follow camera's
// default, or a scripted view such as the ski lift's.
struct CameramanProfile {
    static constexpr std::string_view c_defaultPath = "Rider/Camera/FollowDefault.json";

    CameraParameters cameraParameters;

    static engine::AssetResult<CameramanProfile> Load(const engine::DataFolder& data,
                                                      std::string_view path = c_defaultPath);
};

void ReadConfig(engine::ConfigReader& reader, CameramanProfile& profile);

}  // namespace game
