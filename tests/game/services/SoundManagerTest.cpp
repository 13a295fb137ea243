/*
 * Checks the sound manager, the sounds triggered by animation events and the shipped sound library
 * against an audio device that keeps a list of what was played. The fixture owns the audio system,
 * a random source with a fixed seed and the runtime, and Create adds a manager with a small
 * made-up library to the active scene. A test triggers sounds and then calls Played, which updates
 * the audio system once before it returns the device's list. Volumes, playlist order and the last
 * track are read from the manager itself.
 */
#include "game/services/SoundManager.h"

#include "engine/anim/AnimationController.h"
#include "game/core/GameManager.h"
#include "game/services/AnimatorEventPlaySounds.h"
#include "tests/game/services/FakeAirCon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {
namespace {

// Makes 800 samples at 8000 per second, a clip of 0.1 s. The name is what the device lists later,
// so the tests tell sounds apart by it.
ClipRef Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<float>(800, 0.25f)).clip;
}

class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        auto device = std::make_unique<engine::NullAudioDevice>();
        // The raw pointer has to be taken before the move below; afterwards the audio system owns
        // the device and the local pointer is empty.
        _device = device.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(device));
    }

    // Only two interface sounds get a clip, so the others can serve as the silent case. The race
    // clips are named race0, race1 and so on, in the order of their indices.
    SoundManager& Create(int raceTracks = 3) {
        SoundLibrary library;
        library.sounds.globalSubmit = {Clip("submit"), 0.5f};
        library.sounds.popOutMessage = {Clip("popup"), 1.0f};
        library.mainMenuMusic = Clip("menu");
        for (int i = 0; i < raceTracks; ++i) {
            library.randomMapClips.push_back(Clip("race" + std::to_string(i)));
        }
        engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Sound");
        return *object.AddComponent<SoundManager>(*audio, std::move(library), random);
    }
    // The list grows over the whole test and is not cleared by reading it, so sizes count
    // everything played so far.
    const std::vector<engine::PlayedSound>& Played() {
        audio->Update(1.0 / 60.0);
        return _device->Played();
    }

    // The fixed seed makes the shuffles the same on each run. The order of the members below
    // matters as well: they are destroyed last to first, so the runtime and its scene objects go
    // before what they refer to.
    engine::Random random{3};
    std::unique_ptr<engine::AudioSystem> audio;  // outlives the runtime's sound manager
    testing::FakeAirCon airCon;                  // and its game manager's client
    engine::Runtime runtime;

  private:
    engine::NullAudioDevice* _device = nullptr;
};

TEST_F(SoundManagerTest, InterfaceSoundsPlayTheirItemAtItsVolume) {
    SoundManager& sound = Create();
    EXPECT_EQ(SoundManager::Instance(), &sound);
    sound.PlayUISound(SoundManager::UISounds::GlobalSubmit);
    sound.PlayUISound(SoundManager::UISounds::MapScroll);  // no clip: silent
    // 42 is no interface sound. Like the item without a clip it must add nothing, which leaves the
    // submit sound alone in the list.
    sound.PlayUISound(static_cast<SoundManager::UISounds>(42));
    const auto& played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "submit");
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    // Pins the number behind the name: a value inserted earlier in the enum would shift it.
    EXPECT_EQ(static_cast<int>(SoundManager::UISounds::PopupMessage), 9);
}

TEST_F(SoundManagerTest, SilenceMutesEverythingAndPauseHalvesTheMusic) {
    SoundManager& sound = Create();
    // A local event takes the place of the game manager's, so pausing can be tested without one.
    engine::Event<bool> onPauseChanged;
    sound.ListenToPause(onPauseChanged);
    sound.SetIsSilent(true);
    sound.PlayMainMenuMusic();
    sound.PlayUISound(SoundManager::UISounds::PopupMessage);
    // Silence works through the master volume: a sound started meanwhile may still reach the
    // device, but with a master volume of 0.
    for (const auto& played : Played()) {
        EXPECT_FLOAT_EQ(played.masterVolume, 0.0f) << played.clip;
    }
    sound.SetIsSilent(false);
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1.0f);

    onPauseChanged.Raise(true);
    EXPECT_FLOAT_EQ(sound.AudioSourceMusic().Volume(), 0.5f);
    // Neither the silence nor the pause stopped the menu music; it only became quieter.
    EXPECT_TRUE(sound.AudioSourceMusic().IsPlaying());
    onPauseChanged.Raise(false);
    EXPECT_FLOAT_EQ(sound.AudioSourceMusic().Volume(), 1.0f);
}

TEST_F(SoundManagerTest, FollowsTheGameManagersPauseOnceStarted) {
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("GameManager");
    GameManager* game = object.AddComponent<GameManager>(GameManagerSettings{}, airCon);
    SoundManager& sound = Create();
    // The manager connects to the game's pause event when it starts running, so without this tick
    // the event would not reach it.
    runtime.Tick(1.0f / 60.0f);
    game->OnPauseChanged.Raise(true);
    EXPECT_FLOAT_EQ(sound.AudioSourceMusic().Volume(), 0.5f);
    game->OnPauseChanged.Raise(false);
    EXPECT_FLOAT_EQ(sound.AudioSourceMusic().Volume(), 1.0f);
}

TEST_F(SoundManagerTest, MenuMusicIsNotRestartedWhileItPlays) {
    SoundManager& sound = Create();
    engine::LogCapture log;
    sound.PlayMainMenuMusic();
    sound.PlayMainMenuMusic();
    const auto& played = Played();
    // Two calls leave one entry: the second finds the menu clip playing and lets it run on.
    EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "menu"; }), 1);
    EXPECT_EQ(played.front().kind, "music");
    EXPECT_TRUE(log.Contains("Music: menu"));
}

TEST_F(SoundManagerTest, PlaylistIsAPermutationThatRepeatsAndAvoidsTheTrackJustHeard) {
    SoundManager& sound = Create(3);
    // One cycle would prove little, because a plain shuffle of three tracks begins with the track
    // just heard one time in three. Getting through 20 cycles by luck has a chance of (2/3)^20,
    // about 0.0003.
    for (int cycle = 0; cycle < 20; ++cycle) {
        // Taken as a copy, so that it stays the order of this cycle whatever the manager does to
        // its own list.
        std::vector<int> order = sound.PlayList();
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
        for (int i = 0; i < 3; ++i) {
            sound.PlayMusicClipFromPlaylist();
            EXPECT_EQ(sound.LastMusicTrackClipIdx(), order[static_cast<size_t>(i)]);
        }
        sound.PlayMusicClipFromPlaylist();  // after the third track the order repeats
        EXPECT_EQ(sound.LastMusicTrackClipIdx(), order[0]);
        // The track heard last is order[0] here. If it is 2, the next list may begin with 0 or 1
        // but not with 2, or the same piece would play twice running.
        const int heard = sound.LastMusicTrackClipIdx();
        sound.PrepareMusicPlaylist();
        EXPECT_NE(sound.PlayList().front(), heard);
    }
    for (int i = 0; i < 20; ++i) {
        const int last = sound.LastMusicTrackClipIdx();
        sound.PlayRandomMusicClip();
        EXPECT_NE(sound.LastMusicTrackClipIdx(), last);
    }
}

TEST_F(SoundManagerTest, AnimationEventsPlayARandomClipOfTheirListWhileEnabled) {
    std::unique_ptr<engine::AudioVoice> voice = audio->CreateVoice("rider");
    engine::GameObject& rider = runtime.Scenes().ActiveScene().CreateObject("Rider");
    auto* animation = rider.AddComponent<engine::AnimationController>();
    using SoundEvent = AnimatorEventPlaySounds::SoundEvent;
    // Two entries share the name Step, and just the first is expected to answer: one of its two
    // clips at volume 0.5. Mute has a clip but no voice, so it stays silent.
    std::vector<SoundEvent> events = {{"Step", {{Clip("step_a"), Clip("step_b")}}, voice.get(), 0.5f},
                                      {"Step", {{Clip("other")}}, voice.get(), 1.0f},
                                      {"Mute", {{Clip("never")}}, nullptr, 1.0f}};
    auto* sounds = rider.AddComponent<AnimatorEventPlaySounds>(std::move(events), random);
    animation->OnEvent.Raise("Step");
    animation->OnEvent.Raise("Mute");
    animation->OnEvent.Raise("Unknown");
    // A disabled component ignores the event, so the second Step must not raise the count above
    // one.
    sounds->SetEnabled(false);
    animation->OnEvent.Raise("Step");
    const auto& played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].clip == "step_a" || played[0].clip == "step_b") << played[0].clip;
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
}

// The shipped library: every interface sound plays its own clip on the interface voice, and the
// music (at least 90 s a piece) streams from its files instead of being decoded at start-up.
TEST_F(SoundManagerTest, ShippedLibraryPlaysEveryInterfaceSoundAndStreamsTheMusic) {
    auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    ASSERT_TRUE(data) << data.Error();
    // Created before the load, so that a warning about any entry of the library is counted.
    engine::LogCapture log;
    auto library = SoundLibrary::Load(*data, "Content/Sounds.json");
    ASSERT_TRUE(library) << library.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    ASSERT_TRUE(library->mainMenuMusic);
    ASSERT_EQ(library->randomMapClips.size(), 3u);
    // The tracks are copied because the library itself is moved into the manager further down.
    std::vector<ClipRef> music = library->randomMapClips;
    music.push_back(library->mainMenuMusic);
    for (const ClipRef& piece : music) {
        ASSERT_TRUE(piece);
        EXPECT_TRUE(piece->IsStreamed()) << piece->Name();
        // A streamed clip keeps no decoded samples, yet its length is known without playing it.
        EXPECT_TRUE(piece->Samples().empty()) << piece->Name();
        EXPECT_GE(piece->Duration(), 90.0) << piece->Name();
    }

    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Sound");
    SoundManager& sound = *object.AddComponent<SoundManager>(*audio, std::move(*library), random);
    using S = SoundManager::UISounds;
    // The loop covers just the rows of this table, so a new interface sound needs a row here to be
    // tested.
    const std::pair<S, const char*> table[] = {
        {S::GlobalSubmit, "ui_submit"},        {S::GlobalBack, "ui_back"},
        {S::MapScroll, "ui_map_scroll"},       {S::PlayerReady, "ui_player_ready"},
        {S::PlayerChange, "ui_player_change"}, {S::CountdownTick, "ui_countdown_tick"},
        {S::CountdownGo, "ui_countdown_go"},   {S::BoardChange, "ui_board_change"},
        {S::PlayerSpawn, "ui_player_spawn"},   {S::PopupMessage, "ui_popup"},
    };
    for (const auto& [which, clip] : table) {
        sound.PlayUISound(which);
        // Earlier sounds stay in the list, so the one just asked for is the last entry.
        const engine::PlayedSound played = Played().back();
        EXPECT_EQ(played.clip, std::string("data/Sounds/") + clip + ".wav") << static_cast<int>(which);
        EXPECT_EQ(played.kind, "interface");
        EXPECT_TRUE(played.oneShot);
    }
    // As many entries as rows: no call played a second sound or started any music.
    EXPECT_EQ(Played().size(), std::size(table));
}

}  // namespace
}  // namespace game
