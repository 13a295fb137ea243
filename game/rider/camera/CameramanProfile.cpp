/*
 * Reads a camera profile from a config file whose one field holds the whole parameter set.
 */
#include "game/rider/camera/CameramanProfile.h"

#include "engine/assets/ConfigFile.h"
#include "game/rider/config/StrictConfigReader.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, CameramanProfile& profile) {
    StrictConfigReader fields(reader);
    // A member added to the profile needs its own Require here, before Finish.
    fields.Require("cameraParameters", profile.cameraParameters);
    fields.Finish();
}

engine::AssetResult<CameramanProfile> CameramanProfile::Load(const engine::DataFolder& data,
                                                             std::string_view path) {
    return engine::ConfigFile::Load<CameramanProfile>(data, path);
}

}  // namespace game
