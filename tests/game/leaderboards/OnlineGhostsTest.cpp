/*
 * Covers how free race places are filled with ghosts, first from online high scores and then from
 * backup recordings. GhostSlots is the state the steps share: free starting places, free screen
 * slots and the number of online ghosts still wanted, all reduced as ghosts join. The online tests
 * go from the request through the check of one entry to the choice among several. The backup tests
 * load files into one recording per place, assign them to what is left, and build such recordings
 * from stored bot runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/ghosts/GhostData.h"
#include "game/race/leaderboards/BackupGhostFiles.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/leaderboards/OnlineGhosts.h"
#include "tests/game/leaderboards/LeaderboardFakes.h"

namespace game {
namespace {

using nlohmann::json;
using testing::MakeEntry;
using testing::MakeRun;

// One player on place 0: places 1..3 and screen slots 1..3 are free for ghosts.
GhostSlots OnePlayer(int onlineGhosts = 3) {
    return GhostSlots{{1, 2, 3}, {1, 2, 3}, onlineGhosts};
}

TEST(OnlineGhosts, RequestsEightScoresForThePlayersWithAUid) {
    testing::HighscoreAirCon airCon;
    engine::LogCapture log;
    // The empty uid of the second player is dropped from the request, and the order of the others
    // is kept.
    OnlineGhosts::Request(airCon, HighscoreTrack::Of("Pinewood Run", 1), {"u1", "", "u3"});
    ASSERT_EQ(airCon.requests.size(), 1u);
    const auto& request = airCon.requests[0];
    EXPECT_EQ(request.level, "Pinewood Run");
    EXPECT_EQ(request.version, "1-6");
    EXPECT_EQ(request.uids, (std::vector<std::string>{"u1", "u3"}));
    EXPECT_EQ(request.ranks, (std::vector<std::string>{"world", "country", "friends"}));
    EXPECT_EQ(request.total, 8);
    EXPECT_EQ(request.top, 0);
    EXPECT_TRUE(log.Contains("Ghosts requested"));
}

TEST(OnlineGhosts, EachEntryIsCheckedBeforeItTakesAPlace) {
    const GhostData onPlace2 = MakeRun(5, 83.5f, 2);
    const GhostData onPlace0 = MakeRun(5, 83.5f, 0);  // the player's place
    const GhostData short3 = MakeRun(3, 83.5f, 2);
    struct Case {
        const char* what;
        json entry;
        int available;
        bool spawns;
        int availableAfter;
        const char* log;
    };
    // These entries start out complete and lose one member each, so the expected log line can only
    // be due to that member.
    json noScore = MakeEntry("a", 83.5, &onPlace2);
    noScore.erase("score");
    json noName = MakeEntry("a", 83.5, &onPlace2);
    noName["nicknames"] = json::array();
    // Score and recording must agree in whole seconds: 83.9 and 83.5 both give 83 and pass, while
    // 85.0 against 83.5 is refused. In the "place taken" case the count still falls from 3 to 2
    // although no ghost spawns, because it is lowered before the place is looked up. Entries
    // refused earlier leave it at 3.
    const Case cases[] = {
        {"fits", MakeEntry("a", 83.5, &onPlace2), 3, true, 2, "Incoming ghost data"},
        {"party full", MakeEntry("a", 83.5, &onPlace2), 0, false, 0, "Ghost party full"},
        {"no score", noScore, 3, false, 3, "Error when reading score!:"},
        {"no nickname", noName, 3, false, 3, "Error when reading nickname!:"},
        {"no ghost", MakeEntry("a", 83.5, nullptr), 3, false, 3, "Error when reading ghost data!:"},
        {"too short", MakeEntry("a", 83.5, &short3), 3, false, 3, "Error when reading ghost data!:"},
        {"score of another run", MakeEntry("a", 85.0, &onPlace2), 3, false, 3, "Invalid ghost data duration"},
        {"same whole second", MakeEntry("a", 83.9, &onPlace2), 3, true, 2, "Incoming ghost data"},
        {"place taken", MakeEntry("a", 83.5, &onPlace0), 3, false, 2, "Slot ID not available for ghost "},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        engine::Random random(1);
        // Slots are rebuilt for each case because the call changes them.
        GhostSlots slots = OnePlayer(c.available);
        const std::optional<OnlineGhost> ghost =
            OnlineGhosts::CreateGhostFromHighscore(c.entry, slots, random);
        EXPECT_EQ(ghost.has_value(), c.spawns) << c.what;
        EXPECT_EQ(slots.highscoreGhostsAvailable, c.availableAfter) << c.what;
        EXPECT_TRUE(log.Contains(c.log)) << c.what;
        if (ghost) {
            // The place comes from the recording's header, so 2 is removed from the middle of the
            // free places. The player id is simply the first free one, which leaves 2 and 3.
            EXPECT_EQ(ghost->startPlace, 2) << c.what;
            EXPECT_EQ(ghost->playerId, 1) << c.what;
            EXPECT_EQ(ghost->nickname, "a_name") << c.what;
            EXPECT_EQ(slots.availablePlayerSlots, (std::vector<int>{1, 3})) << c.what;
            EXPECT_EQ(slots.availablePlayerIdsForGhosts, (std::vector<int>{2, 3})) << c.what;
        } else {
            // A refused entry must not use up a starting place, even where the count of ghosts was
            // lowered.
            EXPECT_EQ(slots.availablePlayerSlots.size(), 3u) << c.what;
        }
    }
}

TEST(OnlineGhosts, BestFittingEntriesWinTheFreeSlots) {
    // Own best 3600 - 90; friends and close scores weigh more than far world scores.
    const GhostData p1 = MakeRun(5, 90.0f, 1), p2 = MakeRun(5, 95.0f, 2), p3 = MakeRun(5, 60.0f, 3),
                    p3b = MakeRun(5, 3000.0f, 3);
    json own = MakeEntry("me", 90.0, &p1, {{"world", 4}, {"friends", 1}});
    own["relationship"] = "requested";
    const json friendClose = MakeEntry("friend", 95.0, &p2, {{"friends", 2}});
    const json worldClose = MakeEntry("world", 60.0, &p3, {{"world", 1}});
    const json worldFar = MakeEntry("far", 3000.0, &p3b, {{"world", 9}});
    // The entries are listed from worst to best fit, so taking them in the order of the answer
    // would fail in each case below.
    const json answer = json::array({worldFar, worldClose, friendClose, own});

    struct Case {
        int freeSlots;
        std::vector<std::string> nicknames;  // ghosts placed, in order
    };
    for (const Case& c : {Case{1, {"me_name"}}, Case{2, {"me_name", "friend_name"}},
                          Case{3, {"me_name", "friend_name", "world_name"}}}) {
        engine::Random random(3);
        // Three places and three ghosts are allowed throughout; only the number of screen slots
        // differs. With two slots the own run and the friend's join. With three the close world
        // score takes place 3, and the far one, recorded on that same place, is left out.
        GhostSlots slots{{1, 2, 3}, {}, 3};
        for (int i = 0; i < c.freeSlots; ++i) {
            slots.availablePlayerIdsForGhosts.push_back(i + 1);
        }
        std::vector<std::string> placed;
        for (const OnlineGhost& ghost : OnlineGhosts::Accept(answer, slots, random)) {
            placed.push_back(ghost.nickname);
        }
        EXPECT_EQ(placed, c.nicknames) << c.freeSlots;
    }
}

// This fixture hides the class of the same name in the enclosing namespace, so code in this file
// has to write game::BackupGhostFiles to reach that class.
class BackupGhostFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture's address goes into the folder name to keep fixtures that exist at the same
        // time apart.
        root = std::filesystem::temp_directory_path() /
               ("splitslope-backups-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        // File names begin with "Replays/", and an ofstream does not create folders, so the folder
        // has to exist before Write is called.
        std::filesystem::create_directories(root / "Replays");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(int place, const std::vector<uint8_t>& bytes) {
        std::ofstream out(root / BackupGhosts::FileName("Test Hill", 2, place), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path root;
};

TEST_F(BackupGhostFiles, FillTheFreePlacesThatLoaded) {
    // The name is made of the track name without its spaces, the same version text as the online
    // list, and the place.
    EXPECT_EQ(BackupGhosts::FileName("Pinewood Run", 1, 3), "Replays/PinewoodRun-1-6-3.replay");
    Write(0, MakeRun(6, 70.0f, 3).GetBytes(true));  // recorded elsewhere: the file's place wins
    // Four bytes are too few for a recording and cause the parsing error expected below. The file
    // for place 2 has a valid form but only three samples, so it is dropped as well.
    Write(1, {1, 2, 3, 4});
    Write(2, MakeRun(3, 70.0f, 2).GetBytes(true));
    Write(3, MakeRun(6, 71.0f, 3).GetBytes(true));
    const engine::DataFolder data = engine::DataFolder::Open(root).Value();

    engine::LogCapture log;
    // The result is indexed by place and holds null where no usable file was found, so callers
    // must check each element.
    BackupGhosts::Recordings recordings = BackupGhosts::Load(data, "Test Hill", 2);
    ASSERT_NE(recordings[0], nullptr);
    EXPECT_EQ(recordings[0]->RecordingMetadata().spawnPointIdx, 0);
    EXPECT_EQ(recordings[1], nullptr);
    EXPECT_EQ(recordings[2], nullptr) << "three samples never play";
    ASSERT_NE(recordings[3], nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ghost loading error: parsing error"));
    // A track without any files gives empty places, not a failure.
    EXPECT_EQ(BackupGhosts::Load(data, "Other Hill", 2)[0], nullptr);

    // Offline (no online ghost joined), a player on place 3: the backup of place 0 joins.
    GhostSlots offline{{0, 1, 2}, {1, 2, 3}, 0};
    std::vector<BackupGhosts::Placement> placed = BackupGhosts::Assign(recordings, offline);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].startPlace, 0);
    EXPECT_EQ(placed[0].playerId, 3) << "backups take the last free screen slot";

    // A player on place 1 and an online ghost on place 0 leave only place 3 to the backups.
    GhostSlots afterOnline{{2, 3}, {2, 3}, 0};
    placed = BackupGhosts::Assign(recordings, afterOnline);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].startPlace, 3);
    EXPECT_EQ(placed[0].playerId, 3);
    EXPECT_EQ(afterOnline.availablePlayerSlots, (std::vector<int>{2}));
    EXPECT_EQ(afterOnline.availablePlayerIdsForGhosts, (std::vector<int>{2}));
}

// The backup files come from the runs a bot race stored: one a starting place, the
// fastest where two share one; runs of another track and broken payloads are left out.
TEST(BackupGhostsFromBotRaces, TakeTheFastestStoredRunOfEachPlace) {
    MapDataConfig map;
    map.mapName = "Test Hill";
    map.version = 2;
    // Builds the JSON text of one stored run. The header's map name and version are set because a
    // run is matched to its track by them.
    auto stored = [](int place, float time, const std::string& mapName = "Test Hill") {
        GhostData run = MakeRun(6, time, place);
        run.RecordingMetadata().mapName = mapName;
        run.RecordingMetadata().mapVersion = 2;
        return json{{"ghostData", run.GetText(true)}}.dump();
    };
    // The faster run of place 0 comes second, so keeping the first one found would fail. The run
    // for place 2 belongs to another track, which leaves that place empty.
    const std::vector<std::string> payloads = {stored(0, 71.0f),
                                               stored(0, 69.5f),
                                               stored(1, 70.0f),
                                               stored(2, 60.0f, "Other Hill"),
                                               R"({"ghostData": "not a ghost"})",
                                               "not json",
                                               stored(3, 72.0f)};
    const BackupGhosts::Recordings runs = game::BackupGhostFiles::FromStoredRuns(payloads, map);
    ASSERT_NE(runs[0], nullptr);
    EXPECT_FLOAT_EQ(runs[0]->RecordingMetadata().duration, 69.5f);
    ASSERT_NE(runs[1], nullptr);
    EXPECT_EQ(runs[2], nullptr) << "another track's run";
    ASSERT_NE(runs[3], nullptr);

    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("backup-files-" + std::to_string(getpid()));
    // Place 2 has no run, so the whole write is refused. Place 0 does have one, and its absence on
    // disk shows that nothing was written before the refusal.
    auto refused = game::BackupGhostFiles::Write(runs, map, root);
    EXPECT_FALSE(refused.Ok()) << "a place without a run leaves the shipped files as they are";
    EXPECT_FALSE(std::filesystem::exists(root / BackupGhosts::FileName("Test Hill", 2, 0)));
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace game
