/*
 * Loads the trick list through the shared collection loader; any error replaces the whole result,
 * since dropping a failed trick would shift the numbers of those after it.
 */
#include "game/rider/tricks/TricksCollection.h"

#include "game/rider/tricks/CollectionLoader.h"

namespace game {

engine::AssetResult<TricksCollection> TricksCollection::Load(const engine::DataFolder& data,
                                                             std::string_view path) {
    auto list = LoadNumberedCollection<TrickConfig>(data, path, "tricks", c_trickFolder);
    if (!list) {
        return engine::AssetError{list.Error()};
    }
    return TricksCollection(std::move(*list));
}

}  // namespace game
