/*
 * Hands made-up lists of sounds, volume changes and state starts to AudioReportRecorder::AudioJson
 * and compares the JSON it returns. All times are seconds on one clock, which is how a sound is
 * matched to the state and the volume of its moment. A second test checks the clip groups read
 * from the shipped data.
 */
#include "game/boot/AudioReportRecorder.h"

#include <gtest/gtest.h>

#include "tests/game/rider/RiderDataFolder.h"

namespace game {
namespace {

engine::PlayedSound Sound(const std::string& clip, const std::string& kind, double time) {
    engine::PlayedSound sound;
    sound.clip = clip;
    sound.kind = kind;
    sound.time = time;
    return sound;
}

// The audio section from a recording: kinds (a prop's clip on a rider's voice counts as a prop),
// the music with the state it began in, and per state whether the output was silent all through
// it and what started in it.
TEST(AudioReport, CountsKindsAndTellsTheMutedStates) {
    const std::map<std::string, std::string> groups = {{"data/Sounds/prop_break_wood.wav", "prop"},
                                                       {"data/Sounds/rider_jump.wav", "rider"}};
    const std::vector<engine::PlayedSound> played = {
        Sound("data/Sounds/music_menu.ogg", "music", 0.5),
        Sound("data/Sounds/ui_submit.wav", "interface", 1.0),
        Sound("data/Sounds/rider_jump.wav", "rider", 2.5),
        Sound("data/Sounds/prop_break_wood.wav", "rider", 2.6),
        Sound("data/Sounds/ui_back.wav", "interface", 4.5),  // while muted
        Sound("data/Sounds/ui_back.wav", "interface", 6.0),  // muted, unmuted at that very moment
        Sound("x.wav", "", 6.5)};
    // Two changes share the time 0.0 and the later entry wins, so the output begins silent and
    // BOOT, from 0.0 to 0.2, is muted all through.
    const std::vector<engine::MasterVolumeChange> volumes = {
        {0.0, 1.0f}, {0.0, 0.0f}, {0.2, 1.0f}, {4.0, 0.0f}, {6.0, 1.0f}};
    using State = AudioReportRecorder::StateStart;
    // A state lasts until the next one starts, and the last one until the 7.0 passed to AudioJson.
    // START occurs twice, so the results are matched by position and not by name.
    const std::vector<State> states = {{"BOOT", 0.0, 0.0f},  {"START", 0.2, 0.5f}, {"GAME", 2.0, 0.7f},
                                       {"RESET", 4.0, 0.0f}, {"START", 5.0, 0.0f}, {"SETUP_MODE", 6.0, 0.3f}};
    const nlohmann::json audio = AudioReportRecorder::AudioJson(played, volumes, states, 7.0, groups);

    // A kind with no sounds is still listed, as ghost is with 0, and a clip with neither kind nor
    // group counts as other.
    EXPECT_EQ(audio["played"],
              (nlohmann::json{
                  {"interface", 3}, {"rider", 1}, {"prop", 1}, {"ghost", 0}, {"music", 1}, {"other", 1}}));
    EXPECT_EQ(audio["clips"]["data/Sounds/ui_back.wav"], 2);
    ASSERT_EQ(audio["music"].size(), 1u);
    EXPECT_EQ(audio["music"][0],
              (nlohmann::json{{"clip", "data/Sounds/music_menu.ogg"}, {"time", 0.5}, {"state", "START"}}));
    // Only the ui_back at 4.5 counts. At 6.0 the volume change of the same moment applies first.
    EXPECT_EQ(audio["played_muted"], 1);

    struct Expected {
        bool muted;
        double mutedSeconds;
        int played;
    };
    // One row for each state. The silence from 4.0 to 6.0 covers RESET and the second START for a
    // second each. The sound at exactly 6.0 belongs to SETUP_MODE, which starts then, and not to
    // the state that ends.
    const Expected expected[] = {{true, 0.2, 0}, {false, 0.0, 2}, {false, 0.0, 2},
                                 {true, 1.0, 1}, {true, 1.0, 0},  {false, 0.0, 2}};
    const nlohmann::json& list = audio["states"];
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].dump());
        EXPECT_EQ(list[i]["muted"], expected[i].muted);
        EXPECT_DOUBLE_EQ(list[i]["muted_seconds"].get<double>(), expected[i].mutedSeconds);
        EXPECT_EQ(list[i]["played"], expected[i].played);
        // Peaks are reported to four decimals, so the float 0.7f, slightly off as a double, is
        // rounded the same way before the comparison.
        EXPECT_DOUBLE_EQ(list[i]["peak"].get<double>(), std::round(states[i].peak * 1e4) / 1e4);
    }
    EXPECT_DOUBLE_EQ(list[5]["seconds"].get<double>(), 1.0);
}

TEST(AudioReport, ClipGroupsComeFromTheShippedSoundList) {
    const auto groups = AudioReportRecorder::LoadClipGroups(testing::ShippedData());
    EXPECT_EQ(groups.at("data/Sounds/prop_break_wood.wav"), "prop");
    EXPECT_EQ(groups.at("data/Sounds/ui_submit.wav"), "interface");
    EXPECT_EQ(groups.at("data/Sounds/rider_land.wav"), "rider");
}

}  // namespace
}  // namespace game
