/*
 * Loads the pose list through the shared collection loader; if anything fails, the collected error
 * text is passed on and no partial collection comes back.
 */
#include "game/rider/tricks/PosesCollection.h"

#include "game/rider/tricks/CollectionLoader.h"

namespace game {

engine::AssetResult<PosesCollection> PosesCollection::Load(const engine::DataFolder& data,
                                                           std::string_view path) {
    auto list = LoadNumberedCollection<PoseConfig>(data, path, "poses", c_poseFolder);
    if (!list) {
        return engine::AssetError{list.Error()};
    }
    return PosesCollection(std::move(*list));
}

}  // namespace game
