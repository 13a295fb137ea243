/*
 * Races four bots on each of the five tracks in the built game and checks the report it writes.
 * For each track the fixture makes a fresh folder, the bots' accounts and records are stored in
 * it, and then the game runs on that state. The storing has to come first, because the records are
 * what open the locked tracks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/StateStorage.h"
#include "tests/support/RunSplitslope.h"

namespace {

namespace fs = std::filesystem;

// The id goes into the --track option, the folder and the test's name; the name and laps are what
// the report has to show.
struct Track {
    const char* id;
    const char* name;
    int laps;
};

// Every shipped track, raced through the whole road by four bots (the master scrolls to it).
class AllTracksTest : public ::testing::TestWithParam<Track> {
  protected:
    // The process id and the track id together keep the folders of parallel processes and of the
    // other tracks apart.
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("splitslope-tracks-" + std::to_string(getpid()) + "-" + GetParam().id);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The bots' accounts as veterans left them: a 100 s record on every track that opens
    // another, so every track is open to them (and their runs set no new records).
    void SeedVeteranBots(const fs::path& state, int bots) const {
        // The storage is released when this function returns, before the game opens the same state
        // folder.
        std::unique_ptr<controller::Storage> storage = controller::StateStorage::Open(state.string());
        for (int i = 0; i < bots; ++i) {
            // The uuid is derived from the bot's own token, so that bot i signs in to the account
            // stored here. Names count from one: bot 0 is "Bot 1".
            const std::string uuid =
                controller::AccountToken::DeriveUuid(controller::SimulatedService::BotToken(i));
            ASSERT_TRUE(storage->SaveAccount({uuid, "Bot " + std::to_string(i + 1), "us"}));
            for (const char* track : {"map_pinewood_run", "map_glacier_gully", "map_midnight_pipe"}) {
                // The record is stored as a JSON string, quotes included, and counts hundredths of
                // a second: 10000 is 100 s.
                ASSERT_TRUE(
                    storage->StoreValue(uuid, std::string("rec_") + track, nlohmann::json("10000").dump()));
            }
        }
    }

    fs::path _dir;
};

// Four bots finish the race on the track within ten minutes of race time, in order.
TEST_P(AllTracksTest, FourBotsFinishTheRaceWithinTenMinutes) {
    const Track& track = GetParam();
    const fs::path state = _dir / "state";
    const fs::path report = _dir / "report.json";
    SeedVeteranBots(state, 4);
    // At 60 frames a second, 200000 frames are about 55 minutes, so a slow race can still finish
    // and then fail on its time below.
    const testsupport::RunOutcome ran = testsupport::RunSplitslope(
        "--headless --frames 200000 --state-dir '" + state.string() + "' --report '" + report.string() +
        "' --bots 4 --mode single_race_mode --races 1 --skip-intro --seed 11 --track " + track.id);
    ASSERT_EQ(ran.status, 0) << ran.output;
    std::ifstream file(report);
    const nlohmann::json run = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(run.is_object()) << ran.output;
    ASSERT_EQ(run["races"].size(), 1u) << run.dump(2);
    const nlohmann::json& race = run["races"][0];
    EXPECT_EQ(race["track"], track.name);
    EXPECT_EQ(race["laps"], track.laps);
    const nlohmann::json& results = race["results"];
    ASSERT_EQ(results.size(), 4u) << race.dump(2);
    // Bots take all four places, so the results run from placement 1 at index 0 to placement 4 at
    // index 3.
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i]["placement"], static_cast<int>(i) + 1);
        EXPECT_EQ(results[i]["laps"], track.laps);
        EXPECT_LT(results[i]["time"].get<double>(), 600.0) << results[i].dump();
    }
}

// The last argument names each test after its track id. GoogleTest takes only letters, digits and
// underscores there, and no name twice, so new ids have to keep to that.
INSTANTIATE_TEST_SUITE_P(
    ShippedTracks, AllTracksTest,
    ::testing::Values(Track{"pinewood_run", "Pinewood Run", 3}, Track{"glacier_gully", "Glacier Gully", 3},
                      Track{"summit_sprint", "Summit Sprint", 1}, Track{"midnight_pipe", "Midnight Pipe", 3},
                      Track{"aurora_ridge", "Aurora Ridge", 3}),
    [](const ::testing::TestParamInfo<Track>& track) { return std::string(track.param.id); });

}  // namespace
