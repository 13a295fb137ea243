#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "game/race/track/TrackDescription.h"

namespace game {

// Reads and checks a track description. Every problem is reported with the file and the field
// ("data/Tracks/test_track.json: field 'rails[1].at': beyond the end of the track (912.4 m)"); a track that
// loads can always be built.
class TrackLoader {
  public:
    // "Tracks/<id>.json" of the data folder; ids are lower-case letters, digits, '_' and '-'.
    static engine::AssetResult<TrackDescription> Load(const engine::DataFolder& data, std::string_view id);
    // A parsed document; fileName only names it in messages.
    static engine::AssetResult<TrackDescription> Read(const nlohmann::json& document,
                                                      std::string_view fileName);
};

}  // namespace game
