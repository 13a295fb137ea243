/*
 * Plays the service's part against one player's PersistentData: a test hands over the stored
 * object through AirCon_onPersistentDataLoaded and confirms stores by raising
 * OnPersistentDataStored. Changed values wait in PendingWrites, one per key, until Update sends
 * them, one at a time. Nothing is sent before the stored data has arrived, while the lobby is
 * open, or while an earlier store is unconfirmed. Two table-driven suites cover how early changes
 * merge with stored values and how damaged values are skipped.
 */
#include "game/services/PersistentData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/services/UnlockListCodec.h"
#include "tests/game/content/TestCatalogue.h"
#include "tests/game/services/FakeAirCon.h"

namespace game {
namespace {

using testing::FakeAirCon;

// Simulated time per Update call; the frame counts in the loops below are multiples of it, so 600
// frames stand for 10 seconds.
constexpr float kFrame = 1.0f / 60.0f;
// The key under which an answer has to carry this player's object, and the uid that a confirmation
// has to name.
constexpr const char* kUuid = "uuid-ann";

// The Services handed to PersistentData point at members of this fixture, so an object from Make
// must not outlive the test body. Objects made in the same test share one fake service, and its
// lists of requests and stores keep growing across them.
class PersistentDataTest : public ::testing::Test {
  protected:
    // Init asks the service for the data of this uuid, but no answer comes by itself: the test has
    // to deliver one before anything can be stored. An empty uuid makes a guest, for whom no
    // request goes out.
    std::unique_ptr<PersistentData> Make(const std::string& uuid = kUuid) {
        PersistentData::Services services;
        services.airCon = &airCon;
        services.characters = &characters;
        services.boards = &boards;
        services.random = &random;
        // Reads the flag at the time of each call, so a test can open or close the lobby after the
        // object was made.
        services.gameStateSafeForSaving = [this] { return !lobbyOpen; };
        auto data = std::make_unique<PersistentData>(uuid, "Ann", services);
        data->Init();
        return data;
    }

    // Runs frames, confirming each store as the service would, until nothing waits.
    void StoreEverything(PersistentData& data, nlohmann::json& stored) {
        // An empty queue is not enough to stop, because the last value sent may still await its
        // confirmation. The limit of 6000 frames, 100 simulated seconds, keeps a write that never
        // finishes from hanging the test.
        for (int frame = 0; frame < 6000 && (!data.PendingWrites().empty() || data.SaveOperationRunning());
             ++frame) {
            // A grown list means that this Update sent a store. Looking at the last entry is
            // enough, as no second store goes out before the first is confirmed.
            const size_t before = airCon.stores.size();
            data.Update(kFrame);
            if (airCon.stores.size() > before) {
                const auto& store = airCon.stores.back();
                // Collects the values the way the service would hold them, so the result can be
                // fed back as a loaded answer. A later store of the same key replaces the earlier
                // one.
                stored[store.key] = store.value;
                airCon.OnPersistentDataStored.Raise(store.uid);
            }
        }
    }

    // The id becomes part of the stored key: "map_a" is kept under "rec_map_a".
    static MapDataConfig Track(const std::string& id) {
        MapDataConfig map;
        map.mapTranslationId = id;
        return map;
    }

    FakeAirCon airCon;
    SelectableCharactersConfig characters = testing::MakeCharacters();
    SelectableBoardsConfig boards = testing::MakeBoards();
    // The fixed seed makes the random first selections the same in each run. A second object made
    // in the same test continues the sequence and may start with other ones.
    engine::Random random{7};
    bool lobbyOpen = false;
};

TEST_F(PersistentDataTest, AccountValuesSurviveAStoreAndReload) {
    auto first = Make();
    ASSERT_EQ(airCon.requests.size(), 1u);
    EXPECT_EQ(airCon.requests[0], std::vector<std::string>{kUuid});
    // An empty object means that nothing is stored yet. It still counts as the answer, and without
    // it no store would be sent.
    first->AirCon_onPersistentDataLoaded({{kUuid, nlohmann::json::object()}});

    EXPECT_TRUE(first->AddUnlockKey("chr_bo"));
    EXPECT_TRUE(first->AddUnlockKey("bo_neon"));
    first->SetSelectedCharacterIdx(1);
    first->SetSelectedColorIdx(1);
    first->SetSelectedBoardIdx(2);
    first->SetCompletedTutorial(true);
    first->SetGameTimeExperience(321);
    const MapDataConfig track = Track("map_a");
    EXPECT_TRUE(first->SetMapTimeRecord(&track, 83.456f));

    nlohmann::json stored = nlohmann::json::object();
    StoreEverything(*first, stored);
    // Numbers and flags are stored as text too, which is why the checks below compare with "True"
    // and "8345".
    for (const auto& store : airCon.stores) {
        EXPECT_EQ(store.uid, kUuid);
        EXPECT_TRUE(store.value.is_string()) << store.key;
    }
    EXPECT_EQ(stored["tut"], "True");
    // Times are kept in hundredths of a second and cut, not rounded: 83.456 s is 8345.6
    // hundredths, stored as "8345" and read back as 83.45 s.
    EXPECT_EQ(stored["rec_map_a"], "8345");

    // The fake service is shared with the first object, so its request list is emptied before the
    // second one asks.
    airCon.requests.clear();
    auto second = Make();
    second->AirCon_onPersistentDataLoaded({{"someone-else", {{"chr", "0"}}}});
    EXPECT_FALSE(second->DataLoaded());  // not ours: a later answer may still come
    second->AirCon_onPersistentDataLoaded({{kUuid, stored}});
    EXPECT_TRUE(second->DataLoaded());
    EXPECT_EQ(second->SelectedCharacterIdx(), 1);  // usable: its key came back first
    EXPECT_EQ(second->SelectedColorIdx(), 1);
    EXPECT_EQ(second->SelectedBoardIdx(), 2);
    EXPECT_TRUE(second->CompletedTutorial());
    EXPECT_EQ(second->GameTimeExperience(), 321);
    EXPECT_EQ(second->UnlockKeys(), (std::vector<std::string>{"chr_bo", "bo_neon"}));
    EXPECT_FLOAT_EQ(second->GetMapTimeRecord(&track), 83.45f);
    EXPECT_TRUE(second->PendingWrites().empty());  // loading queues nothing
}

// Follows two keys from the queue to the service: held back while the lobby is open, then sent in
// the order in which they were first changed, the second only after the first was confirmed.
TEST_F(PersistentDataTest, StoresWaitForTheLobbyAndGoOneKeyAtATime) {
    auto data = Make();
    data->AirCon_onPersistentDataLoaded({{kUuid, nlohmann::json::object()}});
    lobbyOpen = true;
    for (int i = 0; i < 4; ++i) {  // scrolling through characters in the lobby
        // Four rounds change each key several times, yet a new value replaces the one still
        // waiting for its key, so two entries remain instead of eight.
        data->SetSelectedCharacterIdx((data->SelectedCharacterIdx() + 1) % 3);
        data->SetSelectedColorIdx(i % 2);
    }
    // Ten seconds is far longer than the pause before a store, so only the open lobby can be
    // holding the values back.
    for (int frame = 0; frame < 600; ++frame) {
        data->Update(kFrame);
    }
    EXPECT_TRUE(airCon.stores.empty());
    ASSERT_EQ(data->PendingWrites().size(), 2u);  // one waiting value per key

    lobbyOpen = false;
    int frames = 0;
    // Counts the frames up to the first store. A pause of 1.1 s is 66 frames, and the limit of 68
    // below leaves two for rounding.
    while (airCon.stores.empty() && frames < 100) {
        data->Update(kFrame);
        ++frames;
    }
    ASSERT_EQ(airCon.stores.size(), 1u);
    EXPECT_LE(frames, 68);  // the first pause is at most 1.1 s
    EXPECT_EQ(airCon.stores[0].key, "chr");
    // The value sent is the last one chosen, not the one that first put the key in the queue.
    EXPECT_EQ(airCon.stores[0].value, std::to_string(data->SelectedCharacterIdx()));

    for (int frame = 0; frame < 200; ++frame) {  // unconfirmed: nothing else goes
        data->Update(kFrame);
    }
    EXPECT_EQ(airCon.stores.size(), 1u);
    // A confirmation names the player it is for, so one for somebody else must not free the queue.
    airCon.OnPersistentDataStored.Raise("another-player");
    data->Update(kFrame);
    EXPECT_TRUE(data->SaveOperationRunning());

    // The confirmation takes effect at once, without an Update, and draws a new pause before the
    // next store.
    airCon.OnPersistentDataStored.Raise(kUuid);
    EXPECT_FALSE(data->SaveOperationRunning());
    EXPECT_GE(data->OperationSleep(), 0.0f);
    EXPECT_LT(data->OperationSleep(), PersistentData::c_operationWaitTime);
    for (int frame = 0; frame < 70 && airCon.stores.size() < 2; ++frame) {
        data->Update(kFrame);
    }
    ASSERT_EQ(airCon.stores.size(), 2u);
    EXPECT_EQ(airCon.stores[1].key, "col");
    EXPECT_EQ(airCon.stores[1].value, std::to_string(data->SelectedColorIdx()));
}

// A player without a uuid has nowhere to store to. Values still work for as long as the object
// lives, but nothing is requested, queued or sent.
TEST_F(PersistentDataTest, GuestsKeepEverythingInMemory) {
    auto guest = Make("");
    EXPECT_FALSE(guest->IsAuthenticated());
    EXPECT_TRUE(airCon.requests.empty());
    // False although the key is kept, as the next line shows; for a guest the result does not tell
    // whether the key was taken.
    EXPECT_FALSE(guest->AddUnlockKey("chr_bo"));
    EXPECT_TRUE(guest->HasUnlockKey("chr_bo"));
    guest->SetSelectedBoardIdx(1);
    const MapDataConfig track = Track("map_a");
    EXPECT_TRUE(guest->SetMapTimeRecord(&track, 50));
    EXPECT_FLOAT_EQ(guest->GetMapTimeRecord(&track), 50);
    for (int frame = 0; frame < 200; ++frame) {
        guest->Update(kFrame);
    }
    EXPECT_TRUE(airCon.stores.empty());
    EXPECT_TRUE(guest->PendingWrites().empty());
}

// A time counts only when it is strictly lower than the known one, and -1 stands for no time yet.
// No answer was delivered here, so the rule also holds before the stored data is known.
TEST_F(PersistentDataTest, RecordsOnlyImprove) {
    auto data = Make();
    const MapDataConfig track = Track("map_a");
    EXPECT_FLOAT_EQ(data->GetMapTimeRecord(&track), -1);
    EXPECT_TRUE(data->SetMapTimeRecord(&track, 60));  // the first time always is one
    EXPECT_FALSE(data->SetMapTimeRecord(&track, 60));
    EXPECT_FALSE(data->SetMapTimeRecord(&track, 61));
    EXPECT_TRUE(data->SetMapTimeRecord(&track, 59.5f));
    EXPECT_FALSE(data->SetMapTimeRecord(nullptr, 1));
    EXPECT_FALSE(data->SetMapTimeRecord(&track, std::numeric_limits<float>::quiet_NaN()));
    // 1e30 seconds would be 1e32 hundredths, far beyond a 64-bit integer, so such a time is
    // refused like NaN, a null track or a track without an id.
    EXPECT_FALSE(data->SetMapTimeRecord(&track, 1e30f));
    const MapDataConfig unnamed = Track("");
    EXPECT_FALSE(data->SetMapTimeRecord(&unnamed, 1));
    EXPECT_FLOAT_EQ(data->GetMapTimeRecord(&track), 59.5f);
}

// Covers the list format on its own, then what AddUnlockKey lets into it. A refused key queues
// nothing, so a player without keys never sends an empty list.
TEST_F(PersistentDataTest, UnlockListCodecRoundTripsAndNeverWritesAnEmptySet) {
    std::vector<std::string> keys;
    std::string error;
    ASSERT_TRUE(UnlockListCodec::Decode(UnlockListCodec::Encode({"a", "b"}), keys, error)) << error;
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));

    auto data = Make();
    EXPECT_FALSE(data->AddUnlockKey(""));
    EXPECT_FALSE(data->AddUnlockKey("has-dash"));  // would split into two keys when read back
    EXPECT_TRUE(data->PendingWrites().empty());
    EXPECT_TRUE(data->AddUnlockKey("x"));
    EXPECT_FALSE(data->AddUnlockKey("x"));
    // The repeated "x" was refused and added no second write.
    ASSERT_EQ(data->PendingWrites().size(), 1u);
    EXPECT_EQ(data->PendingWrites()[0].first, "unlk");
}

// The unlock list is stored as one value, so sending only the new key would wipe the older ones.
// When the answer arrives, the waiting write is therefore rebuilt with both: the new key first,
// then the stored ones in their order.
TEST_F(PersistentDataTest, KeyWonBeforeLoadingKeepsTheStoredKeys) {
    auto data = Make();
    EXPECT_TRUE(data->AddUnlockKey("new_key"));
    data->AirCon_onPersistentDataLoaded({{kUuid, {{"unlk", UnlockListCodec::Encode({"old_a", "old_b"})}}}});
    ASSERT_EQ(data->PendingWrites().size(), 1u);
    std::vector<std::string> stored;
    std::string error;
    ASSERT_TRUE(UnlockListCodec::Decode(data->PendingWrites()[0].second, stored, error)) << error;
    EXPECT_EQ(stored, (std::vector<std::string>{"new_key", "old_a", "old_b"}));
}

// A value changed before the stored data came is merged per key; the waiting
// write then holds exactly what the game shows (or nothing, when the stored
// value already is it).
struct EarlyWriteCase {
    // Also becomes part of the test's name, so it has to be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(PersistentData&)> write;  // before the answer
    // The player's object alone; the test wraps it under the uuid.
    nlohmann::json stored;
    std::function<void(const PersistentData&)> expect;
    // Key and value pairs in queue order, compared as a whole, so an extra or misplaced write
    // fails the row too.
    std::vector<std::pair<std::string, std::string>> pending;  // after the answer
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages, instead
// of printing the bytes of the struct.
void PrintTo(const EarlyWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PersistentDataEarlyWriteTest : public PersistentDataTest,
                                     public ::testing::WithParamInterface<EarlyWriteCase> {};

// The write happens between the request and its answer. First it must stay in the queue, then the
// answer has to settle which value wins and what is left to send.
TEST_P(PersistentDataEarlyWriteTest, MergesIntoTheStoredValue) {
    const EarlyWriteCase& c = GetParam();
    auto data = Make();
    c.write(*data);
    // Five seconds, well past the longest first pause, with the lobby closed: only the unanswered
    // request can hold the write back.
    for (int frame = 0; frame < 300; ++frame) {
        data->Update(kFrame);
    }
    EXPECT_TRUE(airCon.stores.empty()) << "stored before the answer came";
    data->AirCon_onPersistentDataLoaded({{kUuid, c.stored}});
    c.expect(*data);
    EXPECT_EQ(data->PendingWrites(), c.pending);
}

// The rows' functions capture nothing and stand outside the fixture, so they cannot use its
// protected Track and need a track of their own at namespace scope.
const MapDataConfig kTrackA = [] {
    MapDataConfig map;
    map.mapTranslationId = "map_a";
    return map;
}();

// Each kind of value has its own merge rule. Riding time adds up: 30 set early and 1000 stored
// give 1030. Of two track times the lower wins, where "5000" is 50 s; on a tie the stored one
// stays and nothing is sent, and an unreadable one counts as none. A completed tutorial and
// selections made meanwhile win over the stored value.
INSTANTIATE_TEST_SUITE_P(
    Table, PersistentDataEarlyWriteTest,
    ::testing::Values(
        EarlyWriteCase{"exp_adds_to_the_stored_time",
                       [](PersistentData& d) { d.SetGameTimeExperience(30); },
                       {{"exp", "1000"}},
                       [](const PersistentData& d) { EXPECT_EQ(d.GameTimeExperience(), 1030); },
                       {{"exp", "1030"}}},
        EarlyWriteCase{"exp_without_stored_time",
                       [](PersistentData& d) { d.SetGameTimeExperience(30); },
                       nlohmann::json::object(),
                       [](const PersistentData& d) { EXPECT_EQ(d.GameTimeExperience(), 30); },
                       {{"exp", "30"}}},
        EarlyWriteCase{"exp_untouched_takes_the_stored_time",
                       [](PersistentData&) {},
                       {{"exp", "1000"}},
                       [](const PersistentData& d) { EXPECT_EQ(d.GameTimeExperience(), 1000); },
                       {}},
        EarlyWriteCase{"record_slower_than_stored_is_dropped",
                       [](PersistentData& d) { d.SetMapTimeRecord(&kTrackA, 70.0f); },
                       {{"rec_map_a", "5000"}},
                       [](const PersistentData& d) { EXPECT_FLOAT_EQ(d.GetMapTimeRecord(&kTrackA), 50.0f); },
                       {}},
        EarlyWriteCase{"record_equal_to_stored_is_dropped",
                       [](PersistentData& d) { d.SetMapTimeRecord(&kTrackA, 50.0f); },
                       {{"rec_map_a", "5000"}},
                       [](const PersistentData& d) { EXPECT_FLOAT_EQ(d.GetMapTimeRecord(&kTrackA), 50.0f); },
                       {}},
        EarlyWriteCase{"record_faster_than_stored_stays",
                       [](PersistentData& d) { d.SetMapTimeRecord(&kTrackA, 40.0f); },
                       {{"rec_map_a", "5000"}},
                       [](const PersistentData& d) { EXPECT_FLOAT_EQ(d.GetMapTimeRecord(&kTrackA), 40.0f); },
                       {{"rec_map_a", "4000"}}},
        EarlyWriteCase{"record_beats_a_damaged_stored_one",
                       [](PersistentData& d) { d.SetMapTimeRecord(&kTrackA, 70.0f); },
                       {{"rec_map_a", "fast"}},
                       [](const PersistentData& d) { EXPECT_FLOAT_EQ(d.GetMapTimeRecord(&kTrackA), 70.0f); },
                       {{"rec_map_a", "7000"}}},
        EarlyWriteCase{"tutorial_completed_meanwhile_stays",
                       [](PersistentData& d) { d.SetCompletedTutorial(true); },
                       {{"tut", "False"}},
                       [](const PersistentData& d) { EXPECT_TRUE(d.CompletedTutorial()); },
                       {{"tut", "True"}}},
        EarlyWriteCase{"board_chosen_meanwhile_stays",
                       [](PersistentData& d) {
                           d.SetSelectedBoardIdx(2);  // whatever the random board was, 0 is now written
                           d.SetSelectedBoardIdx(0);
                       },
                       {{"brd", "2"}},
                       [](const PersistentData& d) { EXPECT_EQ(d.SelectedBoardIdx(), 0); },
                       {{"brd", "0"}}},
        EarlyWriteCase{"character_chosen_meanwhile_keeps_its_colour",
                       [](PersistentData& d) {
                           // The first selection is random, so going through another index makes
                           // sure that the last call is a real change and leaves a write. The
                           // colour takes the same detour below.
                           d.SetSelectedCharacterIdx(2);
                           d.SetSelectedCharacterIdx(0);
                           d.SetSelectedColorIdx(1);
                           d.SetSelectedColorIdx(0);
                       },
                       {{"chr", "2"}, {"col", "1"}},
                       [](const PersistentData& d) {
                           EXPECT_EQ(d.SelectedCharacterIdx(), 0);
                           EXPECT_EQ(d.SelectedColorIdx(), 0);
                       },
                       {{"chr", "0"}, {"col", "0"}}}),
    [](const auto& row) { return std::string(row.param.name); });

// The answer brings character 1 but no unlock key for it, so the selection is refused. The stored
// colour is still used, but checked against the character that was kept.
TEST_F(PersistentDataTest, LockedStoredCharacterKeepsTheRandomOneAndTestsTheColourAgainstIt) {
    auto data = Make();
    // Remembered before the answer, which might otherwise replace it unseen.
    const int randomCharacter = data->SelectedCharacterIdx();
    ASSERT_NE(randomCharacter, 1);  // Bo is locked for a new player
    data->AirCon_onPersistentDataLoaded({{kUuid, {{"chr", "1"}, {"col", "1"}}}});
    EXPECT_EQ(data->SelectedCharacterIdx(), randomCharacter);
    // Computed with the character's own check, because the colour that index 1 ends up as depends
    // on which character was drawn.
    int expectedColour = 0;
    const bool usable = characters.Item(randomCharacter).ValidateColorIdx(1, expectedColour, data.get());
    ASSERT_TRUE(usable);  // every character's second colour wraps onto a usable one
    EXPECT_EQ(data->SelectedColorIdx(), expectedColour);
}

// Stored objects come from the service and may be damaged or hostile.
struct MalformedCase {
    const char* name;
    // Holds only the damaged part; the test adds a usable "chr" to it.
    nlohmann::json stored;
    // This and the next field are the values expected after loading: false and 0 where the stored
    // ones were refused.
    bool tutorial;
    int experience;
    // Where this is false, the selected character is not checked at all; the row does not claim
    // that it stayed unchanged.
    bool appliedSelections;  // "chr": "2" (usable Cy) placed after the bad member applies
    // The level at which exactly one line is expected; lines of other levels are not counted.
    engine::LogLevel logged;
};

class PersistentDataMalformedTest : public PersistentDataTest,
                                    public ::testing::WithParamInterface<MalformedCase> {};

// One damaged member must neither stop the loading nor spoil its readable neighbours, and it has
// to leave a single log line.
TEST_P(PersistentDataMalformedTest, BadValuesAreSkippedWithALogLine) {
    const MalformedCase& c = GetParam();
    auto data = Make();
    // Starts after Make, so only what the loading logs is counted.
    engine::LogCapture log;
    nlohmann::json stored = c.stored;
    stored["chr"] = "2";
    data->AirCon_onPersistentDataLoaded({{kUuid, stored}});
    EXPECT_TRUE(data->DataLoaded());
    EXPECT_EQ(data->CompletedTutorial(), c.tutorial);
    EXPECT_EQ(data->GameTimeExperience(), c.experience);
    if (c.appliedSelections) {
        EXPECT_EQ(data->SelectedCharacterIdx(), 2);
    }
    EXPECT_EQ(log.Count(c.logged), 1u) << c.name;
}

// 'A' belongs to the base64 alphabet, so a text made of it is not refused for its characters.
std::string LongText(size_t n) {
    return std::string(n, 'A');
}

// A damaged unlock list is logged as an error, the other values as warnings. Number text may have
// blanks around it, so " 12 " gives 12 even beside a broken list, while negative, overflowing or
// non-numeric text leaves 0. "TRUE" shows that case does not matter for flags. "AAAA" is valid
// base64 for three zero bytes and fails only at the next step, and 1 << 20 gives a text of 1048576
// letters.
INSTANTIATE_TEST_SUITE_P(
    Table, PersistentDataMalformedTest,
    ::testing::Values(
        MalformedCase{"tut_number", {{"tut", 5}}, false, 0, true, engine::LogLevel::Warning},
        MalformedCase{"tut_word", {{"tut", "yes"}}, false, 0, true, engine::LogLevel::Warning},
        MalformedCase{
            "exp_text", {{"tut", "TRUE"}, {"exp", "lots"}}, true, 0, true, engine::LogLevel::Warning},
        MalformedCase{
            "exp_overflow", {{"exp", "99999999999999999999"}}, false, 0, true, engine::LogLevel::Warning},
        MalformedCase{"exp_negative", {{"exp", "-40"}}, false, 0, true, engine::LogLevel::Warning},
        MalformedCase{"exp_object", {{"exp", {{"a", 1}}}}, false, 0, true, engine::LogLevel::Warning},
        MalformedCase{
            "unlk_not_base64", {{"exp", " 12 "}, {"unlk", "***"}}, false, 12, false, engine::LogLevel::Error},
        MalformedCase{"unlk_not_deflate", {{"unlk", "AAAA"}}, false, 0, false, engine::LogLevel::Error},
        MalformedCase{"unlk_number", {{"unlk", 17}}, false, 0, false, engine::LogLevel::Error},
        MalformedCase{"unlk_huge", {{"unlk", LongText(1 << 20)}}, false, 0, false, engine::LogLevel::Error},
        MalformedCase{"col_array", {{"col", {1, 2}}}, false, 0, true, engine::LogLevel::Warning}),
    [](const auto& row) { return std::string(row.param.name); });

// Damage can sit at each level of an answer: the whole, the player's entry, or single values
// inside it.
TEST_F(PersistentDataTest, DamagedAnswersNeverCrash) {
    auto data = Make();
    engine::LogCapture log;
    // An answer that is not an object names no player, so the data stays unloaded and a later
    // answer can still be taken.
    data->AirCon_onPersistentDataLoaded(nlohmann::json::array({1, 2}));
    EXPECT_FALSE(data->DataLoaded());
    // This one does name the player, so it counts as the answer although nothing in it can be
    // read.
    data->AirCon_onPersistentDataLoaded({{kUuid, "not an object"}});
    EXPECT_TRUE(data->DataLoaded());
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);

    auto other = Make();
    // Both records are unusable, one as text and one as a negative time, and read as -1, the same
    // as no record. A negative board index is not refused but wrapped.
    other->AirCon_onPersistentDataLoaded(
        {{kUuid, {{"rec_map_a", "fast"}, {"rec_map_b", "-3"}, {"brd", "-1"}}}});
    const MapDataConfig a = Track("map_a");
    const MapDataConfig b = Track("map_b");
    EXPECT_FLOAT_EQ(other->GetMapTimeRecord(&a), -1);
    EXPECT_FLOAT_EQ(other->GetMapTimeRecord(&b), -1);
    log.Clear();
    EXPECT_FLOAT_EQ(other->GetMapTimeRecord(&a), -1);  // reported once, not on every look
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(other->SetMapTimeRecord(&a, 70));  // a damaged record is beaten by any time
    EXPECT_EQ(other->SelectedBoardIdx(), 2);       // -1 wraps onto the last board, which is free
}

}  // namespace
}  // namespace game
