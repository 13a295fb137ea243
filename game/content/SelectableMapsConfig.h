#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/content/Unlockable.h"
#include "game/services/PlayerUnlocks.h"

namespace game {

// One track. Its translation id names it, is its unlock key and keys its records.
class MapDataConfig : public IUnlockable, public IRecordTrack {
  public:
    // A best time on another track that unlocks this one.
    struct UnlockData {
        std::string otherMapTranslationId;  // empty: no condition
        float otherMapRecord = 0;           // seconds to beat; 0 or less: no condition
    };

    std::string mapName;
    std::string mapTranslationId;
    std::string mapThumbnail;
    std::string sceneAsset;
    bool availableForSelection = true;
    int version = 1;
    bool alwaysUnlocked = false;  // kept from the data; nothing reads it
    UnlockData unlockData;

    // The translated name (fallback: mapName).
    std::string LocalizedName() const;
    // Unlocked when there is no condition, or the player's record on the other
    // track is above 0 and strictly below the required time.
    bool CheckIfUnlocked(const PlayerUnlocks* ap) const;

    std::string UnlockMessage() const override;
    std::string UnlockKey() const override { return mapTranslationId; }
    UnlockType UnlockMethod() const override { return UnlockType::Loot; }
    const std::string& RecordTrackId() const override { return mapTranslationId; }
};

// An ordered list of tracks (the single race's track list; a cup's stages).
class SelectableMapsConfig {
  public:
    virtual ~SelectableMapsConfig() = default;
    std::vector<std::shared_ptr<const MapDataConfig>> maps;

    // The track with that translation id, or null.
    const MapDataConfig* Find(const std::string& mapTranslationId) const;

    // Reads {"maps": [track, ...]} ("Content/Maps.json").
    static engine::AssetResult<SelectableMapsConfig> Load(const engine::DataFolder& data,
                                                          const std::string& path);
};

void ReadConfig(engine::ConfigReader& reader, MapDataConfig::UnlockData& unlock);
void ReadConfig(engine::ConfigReader& reader, MapDataConfig& map);
void ReadConfig(engine::ConfigReader& reader, SelectableMapsConfig& config);

}  // namespace game
