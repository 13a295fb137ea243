#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "game/rider/tricks/NumberedCollection.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

// Every trick of the game in a fixed order; a trick's number (1..255, 0 = none) is what
// ghost recordings store, so the recorder and the playback must use the same list.
class TricksCollection : public NumberedCollection<TrickConfig> {
  public:
    static constexpr std::string_view c_defaultPath = "Rider/TricksCollection.json";
    static constexpr std::string_view c_trickFolder = "Rider/Tricks";

    TricksCollection() = default;
    explicit TricksCollection(NumberedCollection<TrickConfig> list)
        : NumberedCollection<TrickConfig>(std::move(list)) {}

    std::uint8_t GetTrickId(const TrickConfig* trick) const { return GetId(trick); }
    const TrickConfig* GetTrickFromId(std::uint8_t id) const { return GetFromId(id); }

    // {"tricks": ["Backflip", ...]}, each trick from Rider/Tricks/<name>.json.
    static engine::AssetResult<TricksCollection> Load(const engine::DataFolder& data,
                                                      std::string_view path = c_defaultPath);
};

}  // namespace game
