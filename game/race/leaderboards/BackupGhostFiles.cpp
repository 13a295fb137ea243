/*
 * Turns the stored runs of a map into its backup ghost files and answers which track and how many
 * laps such runs need. FromStoredRuns sorts the payloads into one slot per starting place and may
 * leave slots empty; Write then takes those slots but refuses the set unless each one is usable.
 * Failures come back as AssetError values.
 */
#include "game/race/leaderboards/BackupGhostFiles.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/DataFolder.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/leaderboards/HighscoreEntry.h"
#include "game/race/track/TrackLoader.h"

namespace game {
namespace {

constexpr std::string_view c_trackPrefix = "Tracks/";
constexpr const char* c_standInTrack = "test_track";
constexpr const char* c_raceSettingsFile = "Configs/single_race_mode.json";

}  // namespace

std::string BackupGhostFiles::TrackId(const MapDataConfig& map) {
    // "Tracks/pinewood_run" gives "pinewood_run"; the bare prefix gives an empty id too, which
    // TrackOf treats like a scene without a track.
    if (!map.sceneAsset.starts_with(c_trackPrefix)) {
        return {};
    }
    return map.sceneAsset.substr(c_trackPrefix.size());
}

engine::AssetResult<TrackDescription> BackupGhostFiles::TrackOf(const engine::DataFolder& data,
                                                                const MapDataConfig& map) {
    const std::string id = TrackId(map);
    return TrackLoader::Load(data, id.empty() ? c_standInTrack : id);
}

engine::AssetResult<int> BackupGhostFiles::RaceLaps(const engine::DataFolder& data, int mapIndex) {
    auto settings = SingleRaceGameModeConfig::LoadSettings(data, c_raceSettingsFile);
    if (!settings) {
        return engine::AssetError{settings.Error()};
    }
    return mapIndex == settings->newbieMapIdx ? 1 : settings->lapCount;
}

BackupGhosts::Recordings BackupGhostFiles::FromStoredRuns(const std::vector<std::string>& payloadsJson,
                                                          const MapDataConfig& map) {
    BackupGhosts::Recordings recordings;
    for (const std::string& payload : payloadsJson) {
        // With exceptions turned off, malformed text becomes a discarded value instead of
        // throwing, and TryGetGhostData decides on it.
        const nlohmann::json entry = {{"data", nlohmann::json::parse(payload, nullptr, false)}};
        std::shared_ptr<GhostData> run;
        if (!HighscoreEntry::TryGetGhostData(entry, run) || !run) {
            continue;
        }
        const GhostData::Metadata& header = run->RecordingMetadata();
        // The place check also guards the index into the slots below.
        if (header.mapName != map.mapName || header.mapVersion != map.version ||
            header.spawnPointIdx >= BackupGhosts::c_count) {
            continue;
        }
        std::shared_ptr<GhostData>& slot = recordings[header.spawnPointIdx];
        // Strictly faster, so a tie keeps the earlier run: of 62.0, 60.5 and 60.5 seconds from one
        // place, the second stays.
        if (!slot || header.duration < slot->RecordingMetadata().duration) {
            slot = std::move(run);
        }
    }
    return recordings;
}

engine::AssetResult<std::vector<std::filesystem::path>> BackupGhostFiles::Write(
    const BackupGhosts::Recordings& recordings, const MapDataConfig& map, const std::filesystem::path& root) {
    // All places are checked before the first file is opened, so an incomplete set leaves the
    // existing files untouched.
    for (int place = 0; place < BackupGhosts::c_count; ++place) {
        if (!GhostPlayback::IsUsable(recordings[static_cast<size_t>(place)].get())) {
            return engine::AssetError{map.mapName + ": no usable run from starting place " +
                                      std::to_string(place)};
        }
    }
    std::vector<std::filesystem::path> written;
    for (int place = 0; place < BackupGhosts::c_count; ++place) {
        const std::vector<uint8_t> bytes = recordings[static_cast<size_t>(place)]->GetBytes(true);
        const std::filesystem::path path = root / BackupGhosts::FileName(map.mapName, map.version, place);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, which flushes: a folder that could not be made, a failed open and a
        // failed write all show up here. Files of earlier places stay written.
        if (!out) {
            return engine::AssetError{"cannot write the backup ghost " + path.string()};
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace game
