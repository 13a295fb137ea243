#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "game/rider/tricks/NumberedCollection.h"
#include "game/rider/tricks/PoseConfig.h"

namespace game {

// Every pose of the game in a fixed order, numbered for ghost recordings like
// TricksCollection (1..255, 0 = none).
class PosesCollection : public NumberedCollection<PoseConfig> {
  public:
    static constexpr std::string_view c_defaultPath = "Rider/PosesCollection.json";
    static constexpr std::string_view c_poseFolder = "Rider/Poses";

    PosesCollection() = default;
    explicit PosesCollection(NumberedCollection<PoseConfig> list)
        : NumberedCollection<PoseConfig>(std::move(list)) {}

    std::uint8_t GetPoseId(const PoseConfig* pose) const { return GetId(pose); }
    const PoseConfig* GetPoseFromId(std::uint8_t id) const { return GetFromId(id); }

    // {"poses": ["Indy", ...]}, each pose from Rider/Poses/<name>.json.
    static engine::AssetResult<PosesCollection> Load(const engine::DataFolder& data,
                                                     std::string_view path = c_defaultPath);
};

}  // namespace game
