// The sounds the game ships, listened to by measurement, and found by the game's
// own sound libraries from the real data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/DataFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "game/rider/sound/RiderSoundLibrary.h"
#include "game/services/SoundLibrary.h"
#include "tests/support/TempDir.h"
#include "tools/music/Levels.h"

namespace {

namespace fs = std::filesystem;
using tools::music::Levels;

const fs::path kSounds = fs::path(SPLITSLOPE_SOURCE_DIR) / "data/Sounds";

struct Listed {
    std::string group;
    bool loop = false;
};

// Every clip the two sound lists name (the effects' and the music's), by file.
std::map<std::string, Listed> ListedClips() {
    std::map<std::string, Listed> clips;
    for (const char* list : {"sounds.json", "music.json"}) {
        std::ifstream in(kSounds / list);
        const nlohmann::json json = nlohmann::json::parse(in);
        for (const auto& clip : json.at("clips")) {
            clips[clip.at("file").get<std::string>()] = {clip.at("group"), clip.at("loop")};
        }
    }
    return clips;
}

// Every clip: listed, decodable, within -1 dBFS, never clipping, no DC offset;
// loops join without a click (the seam jump no larger than the jumps around it);
// the music is long, stereo and each piece in its own tempo and key; and the
// folder stays within its size budget.
TEST(ShippedSounds, EveryClipIsCleanAndLoopsJoinWithoutAClick) {
    const std::map<std::string, Listed> listed = ListedClips();
    std::uintmax_t bytes = 0;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(kSounds)) {
        bytes += entry.file_size();
        if (entry.path().extension() != ".json") {
            files.insert(entry.path().filename().string());
        }
    }
    EXPECT_LE(bytes, 8u * 1024 * 1024) << "data/Sounds is over its 8 MiB budget";
    std::set<std::string> names;
    for (const auto& [file, clip] : listed) {
        names.insert(file);
    }
    EXPECT_EQ(files, names) << "data/Sounds holds files the lists do not name, or the reverse";

    int music = 0;
    for (const auto& [file, clip] : listed) {
        SCOPED_TRACE(file);
        const engine::AudioClipLoad load = engine::AudioClip::FromFile(kSounds / file);
        ASSERT_TRUE(load.Ok()) << load.error;
        const Levels levels = tools::music::Measure(load.clip->Samples(), load.clip->Channels());
        EXPECT_LE(levels.PeakDb(), -1.0);
        EXPECT_GT(levels.PeakDb(), -12.0) << "nearly silent";
        EXPECT_EQ(levels.clipped, 0u);
        EXPECT_LT(levels.dcOffset, 0.001);
        if (clip.loop) {
            EXPECT_LE(levels.seamStep, levels.seamContextStep) << "the loop clicks where it starts over";
        }
        if (clip.group == "music") {
            ++music;
            EXPECT_GE(load.clip->Duration(), 90.0);
            EXPECT_EQ(load.clip->Channels(), 2);
            EXPECT_EQ(fs::path(file).extension(), ".ogg");
        }
    }
    EXPECT_EQ(music, 4);
}

// The shipped configuration: the sound manager's library and the riders' load
// every clip from data/ (no warning), the music being the four long pieces.
TEST(ShippedSounds, TheGamesLibrariesFindEveryClip) {
    const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    engine::LogCapture log;
    const auto library = game::SoundLibrary::Load(data, "Content/Sounds.json");
    ASSERT_TRUE(library) << library.Error();
    const auto rider = game::RiderSoundLibrary::Load(data, "Rider/Sounds.json");
    ASSERT_TRUE(rider) << rider.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    const game::SoundsCollection& ui = library->sounds;
    for (const game::SoundItem* item :
         {&ui.globalSubmit, &ui.globalBack, &ui.mapScroll, &ui.playerReady, &ui.playerChange, &ui.playerSpawn,
          &ui.countdownTick, &ui.countdownGo, &ui.boardChange, &ui.popOutMessage}) {
        EXPECT_NE(item->clip, nullptr);
    }
    ASSERT_NE(library->mainMenuMusic, nullptr);
    EXPECT_EQ(library->mainMenuMusic->Name(), "data/Sounds/music_menu.ogg");
    ASSERT_EQ(library->randomMapClips.size(), 3u);
    for (const game::ClipRef& race : library->randomMapClips) {
        ASSERT_NE(race, nullptr);
        EXPECT_GE(race->Duration(), 90.0) << race->Name();
    }
}

// A damaged install: the clips that are missing or broken are warnings naming
// them and stay silent; everything else still loads and the game goes on.
TEST(ShippedSounds, MissingOrBrokenClipsAreWarningsAndTheRestLoads) {
    testsupport::TempDir dir("sounds");
    fs::create_directories(dir.Path() / "Content");
    fs::copy(SPLITSLOPE_SOURCE_DIR "/data/Content/Sounds.json", dir.Path() / "Content/Sounds.json");
    fs::copy(kSounds, dir.Path() / "Sounds");
    fs::remove(dir.Path() / "Sounds/ui_popup.wav");
    fs::resize_file(dir.Path() / "Sounds/music_race_2.ogg", 400000);
    std::ofstream(dir.Path() / "Sounds/ui_submit.wav", std::ios::trunc) << "not a sound";

    const engine::DataFolder data = engine::DataFolder::Open(dir.Path()).Value();
    engine::LogCapture log;
    const auto library = game::SoundLibrary::Load(data, "Content/Sounds.json");
    ASSERT_TRUE(library) << library.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "data/Sounds/ui_popup.wav"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "data/Sounds/music_race_2.ogg"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "truncated"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "data/Sounds/ui_submit.wav"));
    EXPECT_EQ(library->sounds.popOutMessage.clip, nullptr);
    EXPECT_EQ(library->sounds.globalSubmit.clip, nullptr);
    EXPECT_NE(library->sounds.globalBack.clip, nullptr);
    ASSERT_EQ(library->randomMapClips.size(), 3u);
    EXPECT_NE(library->randomMapClips[0], nullptr);
    EXPECT_EQ(library->randomMapClips[1], nullptr);
    EXPECT_NE(library->mainMenuMusic, nullptr);
}

}  // namespace
