/*
 * Loads all shared rider assets into one object and carries on after a failure, so a single start
 * shows the problems of every file. Each failed result adds its text to one error string, and that
 * string alone decides at the end whether the caller gets the assets or an error.
 */
#include "game/rider/config/RiderAssets.h"

#include <filesystem>

namespace game {

namespace {

// Separates entries with a newline but puts none before the first: "a" and then "b" give "a\nb".
void AddError(std::string& errors, const std::string& error) {
    errors += (errors.empty() ? "" : "\n") + error;
}

// Moves the value out of the result, which must not be used for its value afterwards. On failure
// the target keeps what it had.
template <class T>
void Take(engine::AssetResult<T>& result, T& target, std::string& errors) {
    if (result) {
        target = std::move(*result);
    } else {
        AddError(errors, result.Error());
    }
}

}  // namespace

std::shared_ptr<const CameramanProfile> RiderAssets::FindCameraProfile(std::string_view name) const {
    auto found = cameraProfiles.find(name);
    return found == cameraProfiles.end() ? nullptr : found->second;
}

engine::AssetResult<std::shared_ptr<const RiderAssets>> RiderAssets::Load(const engine::DataFolder& data) {
    auto assets = std::make_shared<RiderAssets>();
    std::string errors;
    auto config = PlayerControllerConfig::Load(data);
    Take(config, assets->config, errors);
    auto tricks = TricksCollection::Load(data);
    Take(tricks, assets->tricks, errors);
    auto poses = PosesCollection::Load(data);
    Take(poses, assets->poses, errors);

    auto files = data.ListFiles(c_cameraFolder, ".json");
    if (!files) {
        AddError(errors, files.Error());
    } else {
        for (const std::string& path : *files) {
            auto profile = CameramanProfile::Load(data, path);
            if (!profile) {
                AddError(errors, profile.Error());
                continue;
            }
            // "Rider/Camera/FollowDefault.json" is stored as "FollowDefault", the name templates
            // use.
            std::string name = std::filesystem::path(path).stem().string();
            assets->cameraProfiles.emplace(name,
                                           std::make_shared<const CameramanProfile>(std::move(*profile)));
        }
    }
    if (!errors.empty()) {
        return engine::AssetError{errors};
    }
    // From here on the assets are shared read-only.
    return std::shared_ptr<const RiderAssets>(std::move(assets));
}

}  // namespace game
