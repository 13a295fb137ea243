/*
 * Reads the track list from config, looks tracks up by translation id, and decides whether a
 * player's best time on another track opens one. Tracks are parsed as plain values, then frozen
 * into shared const objects, so several holders can share a track without altering it. Ids are
 * kept unique within a list because lookup and stored records both go by them.
 */
#include "game/content/SelectableMapsConfig.h"

#include <set>

#include "engine/assets/ConfigFile.h"
#include "game/content/UnlockFields.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

std::string MapDataConfig::LocalizedName() const {
    return LocalizedText::LocalizeString(mapTranslationId, mapName);
}

bool MapDataConfig::CheckIfUnlocked(const PlayerUnlocks* ap) const {
    // Both halves of the condition must be filled in; an id without a positive time, or a time
    // without an id, leaves the track open.
    if (unlockData.otherMapTranslationId.empty() || unlockData.otherMapRecord <= 0) {
        return true;
    }
    const float record =
        ap != nullptr ? ap->GetMapTimeRecord(MapRecordKey(unlockData.otherMapTranslationId)) : -1;
    // With 60 seconds to beat, 59.5 unlocks while exactly 60 does not. The test above 0 rejects
    // the -1 that stands for no record or no player.
    return record > 0 && record < unlockData.otherMapRecord;
}

std::string MapDataConfig::UnlockMessage() const {
    const std::string format = LocalizedText::LocalizeString(
        "prize_new_map_format", "A new map %mapname% has been unlocked!", "%mapname%");
    return FormatText(format, {PrizeName(LocalizedName())});
}

const MapDataConfig* SelectableMapsConfig::Find(const std::string& mapTranslationId) const {
    // The first match wins, and the returned pointer stays owned by the list, so it must not be
    // deleted or outlive the track.
    for (const auto& map : maps) {
        if (map->mapTranslationId == mapTranslationId) {
            return map.get();
        }
    }
    return nullptr;
}

void ReadConfig(engine::ConfigReader& reader, MapDataConfig::UnlockData& unlock) {
    reader.AllowOnly({"otherMapTranslationId", "otherMapRecord"});
    reader.Read("otherMapTranslationId", unlock.otherMapTranslationId)
        .Read("otherMapRecord", unlock.otherMapRecord);
}

void ReadConfig(engine::ConfigReader& reader, MapDataConfig& map) {
    reader.AllowOnly({"mapName", "mapTranslationId", "mapThumbnail", "sceneAsset", "availableForSelection",
                      "version", "alwaysUnlocked", "unlockData"});
    reader.Require("mapName", map.mapName)
        .Require("mapTranslationId", map.mapTranslationId)
        .Read("mapThumbnail", map.mapThumbnail)
        .Require("sceneAsset", map.sceneAsset)
        .Read("availableForSelection", map.availableForSelection)
        .Read("version", map.version)
        .Read("alwaysUnlocked", map.alwaysUnlocked)
        .Read("unlockData", map.unlockData);
    // An id such as "desert-2" is refused here, wherever the dash stands.
    if (map.mapTranslationId.find('-') != std::string::npos) {
        reader.Member("mapTranslationId").Fail("track ids must not contain '-'");
    }
    // Has limits this message to ids that are present but blank.
    if (reader.Has("mapTranslationId") && map.mapTranslationId.empty()) {
        reader.Member("mapTranslationId").Fail("must not be empty");
    }
}

void ReadConfig(engine::ConfigReader& reader, SelectableMapsConfig& config) {
    reader.AllowOnly({"maps"});
    std::vector<MapDataConfig> maps;
    reader.Require("maps", maps);
    std::set<std::string> ids;
    // Replaces whatever the config held, so reading into a used object does not append.
    config.maps.clear();
    for (size_t i = 0; i < maps.size(); ++i) {
        // insert reports false in second for an id already seen: with a, b, a the failure lands on
        // element 2. This must precede the move below, which leaves the source id unspecified.
        if (!ids.insert(maps[i].mapTranslationId).second) {
            reader.Member("maps").Element(i).Member("mapTranslationId").Fail("the track id is used twice");
        }
        config.maps.push_back(std::make_shared<const MapDataConfig>(std::move(maps[i])));
    }
}

engine::AssetResult<SelectableMapsConfig> SelectableMapsConfig::Load(const engine::DataFolder& data,
                                                                     const std::string& path) {
    return engine::ConfigFile::Load<SelectableMapsConfig>(data, path);
}

}  // namespace game
