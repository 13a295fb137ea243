#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/assets/DataFolder.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/race/leaderboards/BackupGhostFiles.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackDescription.h"
#include "game/rider/config/RiderAssets.h"

namespace game {
namespace {

const engine::DataFolder& Data() {
    // The folder is opened on the first call and shared by the helpers and the test from then on.
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// How far from the finish line a replay may end: the last samples of a fast run.
constexpr float c_finishReach = 12.0f;

TrackDescription TrackOf(const MapDataConfig& map) {
    auto track = BackupGhostFiles::TrackOf(Data(), map);
    // The helpers return values, so they cannot use ASSERT macros, which need a void function.
    // They record the failure and return an empty result instead.
    EXPECT_TRUE(track.Ok()) << track.Error();
    return track.Ok() ? *track : TrackDescription{};
}

std::vector<std::shared_ptr<const MapDataConfig>> Maps() {
    auto maps = SelectableMapsConfig::Load(Data(), "Content/Maps.json");
    EXPECT_TRUE(maps.Ok()) << maps.Error();
    return maps.Ok() ? maps->maps : std::vector<std::shared_ptr<const MapDataConfig>>{};
}

// The lift rides of a recording: the samples that leave a seat.
int SeatsLeft(const GhostData& ghost) {
    int left = 0;
    // Each sample is compared with the one before it, so a ride counts when it ends: seated,
    // seated, standing, seated gives 1. A recording with fewer than two samples gives 0.
    for (size_t i = 1; i < ghost.recordedData.size(); ++i) {
        left += ghost.recordedData[i - 1].IsSeated() && !ghost.recordedData[i].IsSeated() ? 1 : 0;
    }
    return left;
}

TEST(ShippedBackupGhosts, EveryTrackHasFourThatRideItsLapsToTheFinish) {
    const auto maps = Maps();
    for (size_t index = 0; index < maps.size(); ++index) {
        const MapDataConfig* map = maps[index].get();
        // Laps are looked up by the map's position in the list, so the index must follow the order
        // in which Maps returned them.
        const auto laps = BackupGhostFiles::RaceLaps(Data(), static_cast<int>(index));
        ASSERT_TRUE(laps.Ok()) << laps.Error();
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
            // A lift ride joins two laps, so a race of three laps has two of them.
            EXPECT_EQ(SeatsLeft(*ghost), *laps - 1) << file << " rides another number of laps than the race";

            // It starts on its starting place...
            const float spawnOffset = (static_cast<float>(place) - 1.5f) * track.spawn.spacing;
            const engine::Vec3 spawn = line.At(track.spawn.at).Across(spawnOffset);
            EXPECT_LT(glm::distance(ghost->recordedData.front().GetPosVector(), spawn), 1.5f) << file;
            EXPECT_NEAR(header.duration, ghost->recordedData.size() * ghost->SnapshotRate(), 2.0f) << file;

            // ...and a replay ends at the finish line, on the track. A replay stops two
            // samples before its recording ends, and a run's recording ends as it
            // crosses the line: a little before it.
            GhostPlayback playback(ghost.get());
            ASSERT_TRUE(playback.Play()) << file;
            engine::Vec3 body = ghost->recordedData.front().GetPosVector();
            // Caps the loop so that a playback that never finishes fails the test instead of
            // hanging it. A 70 s run gets about 3500 steps plus 2000 spare ones, which are another
            // 40 s.
            const int maxSteps = static_cast<int>(header.duration / 0.02f) + 2000;
            bool finished = false;
            for (int step = 0; step < maxSteps && !finished; ++step) {
                const GhostPlayback::Step result = playback.FixedStep(0.02f, body);
                finished = result.finished;
                // The position of the finishing step is not taken over, so body keeps the last
                // place the replay actually reached.
                if (!finished) {
                    body = result.position;
                }
            }
            ASSERT_TRUE(finished) << file;
            const float along = line.Closest(body, track.finish.at, 60.0f);
            EXPECT_NEAR(along, track.finish.at, c_finishReach) << file << " ends away from the finish line";
            const TrackFrame frame = line.At(along);
            // The dot product with the frame's right vector is the sideways distance from the
            // center line, which may be up to half the width on either side.
            EXPECT_LT(std::fabs(glm::dot(body - frame.position, frame.right)), frame.width * 0.5f) << file;
        }
    }
}

// The bot runs were recorded with the catalogue the tracks' boxes hand out: the tricks and
// poses they held are stored by number, every number names an entry of the shipped lists,
// so the backup ghosts replay their tricks.
TEST(ShippedBackupGhosts, TheirTricksAndPosesAreNumbersOfTheShippedCatalogue) {
    auto catalogue = RiderAssets::Load(Data());
    ASSERT_TRUE(catalogue.Ok()) << catalogue.Error();
    int tricks = 0, poses = 0;
    for (const auto& map : Maps()) {
        const BackupGhosts::Recordings ghosts = BackupGhosts::Load(Data(), map->mapName, map->version);
        for (const std::shared_ptr<GhostData>& ghost : ghosts) {
            ASSERT_NE(ghost, nullptr);
            for (const GhostData::Snapshot& sample : ghost->recordedData) {
                EXPECT_TRUE(sample.trickId == 0 ||
                            (*catalogue)->tricks.GetTrickFromId(sample.trickId) != nullptr);
                EXPECT_TRUE(sample.poseId == 0 ||
                            (*catalogue)->poses.GetPoseFromId(sample.poseId) != nullptr);
                tricks += sample.trickId != 0 ? 1 : 0;
                poses += sample.poseId != 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(tricks, 0) << "the bots' boxes' tricks are in the recordings";
    EXPECT_GT(poses, 0);
}

}  // namespace
}  // namespace game
