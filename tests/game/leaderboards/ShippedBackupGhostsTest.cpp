#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "engine/assets/DataFolder.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/race/leaderboards/BackupGhostRun.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackLoader.h"

namespace game {
namespace {

const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// The track a map's backup ghosts ride: its own description, or the test track
// while the map has none yet.
TrackDescription TrackOf(const MapDataConfig& map) {
    const std::string prefix = "Tracks/";
    if (map.sceneAsset.starts_with(prefix)) {
        auto own = TrackLoader::Load(Data(), map.sceneAsset.substr(prefix.size()));
        if (own) {
            return *own;
        }
    }
    auto stand_in = TrackLoader::Load(Data(), "test_track");
    EXPECT_TRUE(stand_in.Ok()) << stand_in.Error();
    return stand_in.Ok() ? *stand_in : TrackDescription{};
}

std::vector<std::shared_ptr<const MapDataConfig>> Maps() {
    auto maps = SelectableMapsConfig::Load(Data(), "Content/Maps.json");
    EXPECT_TRUE(maps.Ok()) << maps.Error();
    return maps.Ok() ? maps->maps : std::vector<std::shared_ptr<const MapDataConfig>>{};
}

TEST(ShippedBackupGhosts, EveryTrackHasFourThatRideItToTheFinish) {
    for (const auto& map : Maps()) {
        const TrackDescription track = TrackOf(*map);
        const CenterLine line(track.points, track.width);
        const BackupGhosts::Recordings ghosts = BackupGhosts::Load(Data(), map->mapName, map->version);
        for (int place = 0; place < BackupGhosts::c_count; ++place) {
            const std::string file = BackupGhosts::FileName(map->mapName, map->version, place);
            const std::shared_ptr<GhostData>& ghost = ghosts[static_cast<size_t>(place)];
            ASSERT_NE(ghost, nullptr) << file << " is missing or unreadable";
            const GhostData::Metadata& header = ghost->RecordingMetadata();
            EXPECT_EQ(header.mapName, map->mapName) << file;
            EXPECT_EQ(header.mapVersion, map->version) << file;

            // It starts on its starting place...
            const float spawnOffset = (static_cast<float>(place) - 1.5f) * track.spawn.spacing;
            const engine::Vec3 spawn = line.At(track.spawn.at).Across(spawnOffset);
            EXPECT_LT(glm::distance(ghost->recordedData.front().GetPosVector(), spawn), 1.5f) << file;
            EXPECT_NEAR(header.duration, ghost->recordedData.size() * ghost->SnapshotRate(), 2.0f) << file;

            // ...and a replay ends across the finish line, on the track.
            GhostPlayback playback(ghost.get());
            ASSERT_TRUE(playback.Play()) << file;
            engine::Vec3 body = ghost->recordedData.front().GetPosVector();
            const int maxSteps = static_cast<int>(header.duration / 0.02f) + 2000;
            bool finished = false;
            for (int step = 0; step < maxSteps && !finished; ++step) {
                const GhostPlayback::Step result = playback.FixedStep(0.02f, body);
                finished = result.finished;
                if (!finished) {
                    body = result.position;
                }
            }
            ASSERT_TRUE(finished) << file;
            const float along = line.Closest(body, track.finish.at, 60.0f);
            EXPECT_GE(along, track.finish.at) << file << " stops before the finish line";
            EXPECT_LT(along, track.finish.at + 15.0f) << file;
            const TrackFrame frame = line.At(along);
            EXPECT_LT(std::fabs(glm::dot(body - frame.position, frame.right)), frame.width * 0.5f) << file;
        }
    }
}

// Writes the backup ghosts of every track into data/Replays. Run it after a track
// or the run plan changes:
//   test_game_leaderboards --gtest_also_run_disabled_tests --gtest_filter='*RecordBackupGhosts'
TEST(ShippedBackupGhosts, DISABLED_RecordBackupGhosts) {
    auto characters = SelectableCharactersConfig::Load(Data(), "Content/Characters.json");
    ASSERT_TRUE(characters.Ok()) << characters.Error();
    for (const auto& map : Maps()) {
        const TrackDescription track = TrackOf(*map);
        const CenterLine line(track.points, track.width);
        for (int place = 0; place < BackupGhosts::c_count; ++place) {
            const int character = place % std::max(1, characters->Size());
            const std::string name =
                characters->Size() > 0 ? characters->Item(character).characterName : "Rider";
            const GhostData run =
                BackupGhostRun::ForPlace(place).Record(track, line, place, map->mapName, map->version, name);
            const std::vector<uint8_t> bytes = run.GetBytes(true);
            const std::filesystem::path path =
                Data().Root() / BackupGhosts::FileName(map->mapName, map->version, place);
            std::filesystem::create_directories(path.parent_path());
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            ASSERT_TRUE(out.good()) << path;
        }
    }
}

}  // namespace
}  // namespace game
