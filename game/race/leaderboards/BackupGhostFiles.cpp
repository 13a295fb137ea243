#include "game/race/leaderboards/BackupGhostFiles.h"

#include <algorithm>
#include <fstream>

#include "engine/assets/DataFolder.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/leaderboards/BackupGhostRun.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackLoader.h"

namespace game {
namespace {

constexpr std::string_view c_trackPrefix = "Tracks/";
constexpr const char* c_standInTrack = "test_track";
constexpr const char* c_charactersFile = "Content/Characters.json";
constexpr const char* c_raceSettingsFile = "Configs/single_race_mode.json";

}  // namespace

std::string BackupGhostFiles::TrackId(const MapDataConfig& map) {
    if (!map.sceneAsset.starts_with(c_trackPrefix)) {
        return {};
    }
    return map.sceneAsset.substr(c_trackPrefix.size());
}

engine::AssetResult<TrackDescription> BackupGhostFiles::TrackOf(const engine::DataFolder& data,
                                                                const MapDataConfig& map) {
    const std::string id = TrackId(map);
    if (!id.empty()) {
        return TrackLoader::Load(data, id);
    }
    return TrackLoader::Load(data, c_standInTrack);
}

engine::AssetResult<int> BackupGhostFiles::RaceLaps(const engine::DataFolder& data, int mapIndex) {
    auto settings = SingleRaceGameModeConfig::LoadSettings(data, c_raceSettingsFile);
    if (!settings) {
        return engine::AssetError{settings.Error()};
    }
    return mapIndex == settings->newbieMapIdx ? 1 : settings->lapCount;
}

engine::AssetResult<std::vector<std::filesystem::path>> BackupGhostFiles::Write(
    const engine::DataFolder& data, const MapDataConfig& map, int laps, const std::filesystem::path& root) {
    auto track = TrackOf(data, map);
    if (!track) {
        return engine::AssetError{track.Error()};
    }
    auto characters = SelectableCharactersConfig::Load(data, c_charactersFile);
    if (!characters) {
        return engine::AssetError{characters.Error()};
    }
    const CenterLine line(track->points, track->width);
    std::vector<std::filesystem::path> written;
    for (int place = 0; place < BackupGhosts::c_count; ++place) {
        const int character = place % std::max(1, characters->Size());
        const std::string name = characters->Size() > 0 ? characters->Item(character).characterName : "Rider";
        BackupGhostRun plan = BackupGhostRun::ForPlace(place);
        plan.laps = laps;
        const GhostData run = plan.Record(*track, line, place, map.mapName, map.version, name);
        const std::vector<uint8_t> bytes = run.GetBytes(true);
        const std::filesystem::path path = root / BackupGhosts::FileName(map.mapName, map.version, place);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            return engine::AssetError{"cannot write the backup ghost " + path.string()};
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace game
