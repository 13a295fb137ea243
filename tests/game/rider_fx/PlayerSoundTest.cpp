/*
 * Checks which clips the rider's sound component starts, how loud they are and when its loops
 * pause or stop. The fixture joins a stub rider and the component to an audio system on a null
 * device, which records started sounds instead of playing them. Tests raise rider events or tick
 * frames, then take the recorded list and compare clip names and volumes. Reading the list also
 * empties it, so each check covers what happened since the previous one.
 */
#include "game/rider/sound/PlayerSound.h"

#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/sound/RiderSoundLibrary.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "tests/game/rider/RiderDataFolder.h"
#include "tests/game/rider_fx/FxRiderStub.h"
#include "tests/game/services/FakeAirCon.h"

namespace game {
namespace {

using testing::FxRiderStub;

// A constant-level mono clip at 8000 samples a second; the default half second holds 4000 samples.
// Tests identify it by name, not by its content.
ClipRef Clip(const std::string& name, float seconds = 0.5f) {
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<float>(size_t(8000 * seconds), 0.25f))
        .clip;
}

// Every sound gets its own clip named after it: the cruise sounds loop on their own
// voices, the rest are one-shots on a shared voice. Volume rises linearly with the
// read-out; pitch goes from 0.5 to 1.5.
RiderSoundLibrary TestLibrary() {
    RiderSoundLibrary library;
    library.voices["board"] = {true};
    library.voices["rail"] = {true};
    library.voices["effects"] = {false};
    // Taking the names from PlayerSound keeps the library complete when a sound is added there; a
    // new one lands on the effects voice as a one-shot.
    for (std::string_view name : PlayerSound::SoundNames()) {
        RiderSoundLibrary::Sound sound;
        sound.clips.audioClips.push_back(Clip(std::string(name)));
        // The two loops need a voice each, since one can be paused while the other plays.
        sound.voice = name == "cruise" ? "board" : name == "cruiseRail" ? "rail" : "effects";
        sound.oneShot = name != "cruise" && name != "cruiseRail";
        sound.volumeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // A read-out of 0.5 gives a volume of 0.5 and a pitch of 1.0.
        sound.pitchCurve = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
        library.sounds.emplace(std::string(name), std::move(sound));
    }
    return library;
}

class PlayerSoundTest : public ::testing::Test {
  protected:
    PlayerSoundTest() {
        auto device = std::make_unique<engine::NullAudioDevice>();
        // The raw pointer is taken before the device is moved into the audio system, which owns it
        // from then on. It stays valid as long as audio lives.
        _device = device.get();
        audio = std::make_unique<engine::AudioSystem>(std::move(device));
        engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("Rider");
        rider = object.AddComponent<FxRiderStub>();
        sound = object.AddComponent<PlayerSound>();
        // The constructor body runs after all members are initialised, so library is filled by the
        // time it is handed over.
        sound->Setup(library, *audio);
    }

    // The sounds started since the last call.
    std::vector<engine::PlayedSound> Sounds() {
        audio->Update(1.0 / 60.0);
        std::vector<engine::PlayedSound> sounds = _device->Played();
        // Without clearing, sounds from earlier steps would show up again in the next check.
        _device->ClearPlayed();
        return sounds;
    }
    // Returns the clip names in the order they were started, and empties the record just as Sounds
    // does.
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const engine::PlayedSound& s : Sounds()) {
            clips.push_back(s.clip);
        }
        return clips;
    }
    // Ticks the runtime alone; the audio system is advanced separately when the sounds are read.
    void Frame() { runtime.Tick(1.0f / 60.0f); }

    engine::LogCapture log;  // the stub rider has no tuning and no body
    RiderSoundLibrary library = TestLibrary();
    std::unique_ptr<engine::AudioSystem> audio;  // outlives the runtime's voices
    // Declared before runtime, so it is destroyed after the runtime and the components living in
    // it.
    testing::FakeAirCon airCon;
    engine::Runtime runtime;
    FxRiderStub* rider = nullptr;
    PlayerSound* sound = nullptr;

  private:
    engine::NullAudioDevice* _device = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(PlayerSoundTest, EachRiderEventPlaysItsSound) {
    TrickConfig trick;
    PoseConfig pose;
    struct Case {
        const char* what;
        // The lambdas capture the fixture and the local trick and pose, which a plain function
        // pointer could not hold.
        std::function<void()> raise;
        Strings clips;
    };
    // The expected clips are listed in starting order: a safe landing with a charge of 0.4 plays
    // landSuccess first and then boostStart.
    const Case cases[] = {
        {"jump", [&] { rider->OnStartJump(); }, {"jump"}},
        {"safe landing", [&] { rider->OnLand(true); }, {"landSuccess"}},
        {"safe landing with charge",
         [&] {
             rider->pendingCharge = 0.4f;
             rider->OnLand(true);
         },
         {"landSuccess", "boostStart"}},
        {"trick done", [&] { rider->OnTrickSuccess(&trick, nullptr, 0.2f); }, {"trickSuccess"}},
        {"pose done", [&] { rider->OnTrickSuccess(nullptr, &pose, 0.2f); }, {"poseSuccess"}},
        {"trick with pose",
         [&] { rider->OnTrickSuccess(&trick, &pose, 0.2f); },
         {"trickSuccess", "poseSuccess"}},
        {"trick box", [&] { rider->OnTrickAcquired(&trick); }, {"trickPickup"}},
        {"pose taken", [&] { rider->OnPoseAquisitionUpdate(&pose); }, {"posePickup"}},
        {"pose dropped", [&] { rider->OnPoseAquisitionUpdate(nullptr); }, {}},
        {"nothing to trick with", [&] { rider->OnNoTrickAttempt(); }, {"noTrickShrug"}},
        {"plain obstacle", [&] { rider->OnObstacleSmahsed(nullptr); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share one rider, so the charge set by the landing case must not reach the later
        // ones.
        rider->pendingCharge = 0.0f;
        // Drops anything still recorded, so the comparison sees this case alone.
        Played();
        c.raise();
        EXPECT_EQ(Played(), c.clips);
    }
}

TEST_F(PlayerSoundTest, FirstFailAndFailAfterATrickAreEpic) {
    TrickConfig trick;
    rider->pendingCharge = 0.5f;  // lost with the fall
    rider->OnLand(false);
    const std::vector<engine::PlayedSound> first = Sounds();
    // Ends the test before the indexed reads below if a sound is missing.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].clip, "epicFail");
    EXPECT_EQ(first[1].clip, "boostEnd");
    EXPECT_NEAR(first[1].volume, 0.5f, 1e-5f);  // loud as the charge lost
    EXPECT_EQ(first[2].clip, "landFail");

    // With no charge there is nothing to lose, so boostEnd drops out; and as the first fall has
    // been used up, epicFail does too.
    rider->pendingCharge = 0.0f;
    rider->OnLand(false);
    EXPECT_EQ(Played(), (Strings{"landFail"}));
    // A completed trick makes the next fall epic again.
    rider->OnTrickSuccess(&trick, nullptr, 0.1f);
    rider->OnLand(false);
    EXPECT_EQ(Played(), (Strings{"trickSuccess", "epicFail", "landFail"}));
    rider->OnTrickSuccess(&trick, nullptr, 0.1f);
    // The safe landing settles the trick, so the fall after it is an ordinary one.
    rider->OnLand(true);
    rider->OnLand(false);
    EXPECT_EQ(Played(), (Strings{"trickSuccess", "landSuccess", "landFail"}));
}

TEST_F(PlayerSoundTest, OneShotsOverlapAtTheirCurveVolume) {
    rider->speed = 0.25f;
    rider->OnStartJump();
    // The speed changes between two jumps with no audio update in between. Each shot must keep the
    // volume it started with, 0.25 and 0.75, though both share one voice.
    rider->speed = 0.75f;
    rider->OnStartJump();
    const std::vector<engine::PlayedSound> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 2u);
    for (const engine::PlayedSound& s : sounds) {
        EXPECT_TRUE(s.oneShot);
        EXPECT_FALSE(s.loop);
    }
    EXPECT_NEAR(sounds[0].volume, 0.25f, 1e-5f);
    EXPECT_NEAR(sounds[1].volume, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(sound->jump.audioSource->Volume(), 1.0f);  // the shared voice itself stays full
}

TEST_F(PlayerSoundTest, SmashedObstaclePlaysItsBreakSoundAtItsScale) {
    engine::GameObject& fence = runtime.Scenes().ActiveScene().CreateObject("Fence");
    auto* destructable = fence.AddComponent<Destructable>();
    // The clip comes from the obstacle and is not in the test library.
    destructable->breakSounds.audioClips = {Clip("wood")};
    destructable->volumeScale = 0.6f;
    rider->OnObstacleSmahsed(destructable);
    const std::vector<engine::PlayedSound> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "wood");
    // The rider's speed is 0.5 here, so a volume of 0.6 shows that the obstacle's scale is used
    // and not the speed.
    EXPECT_NEAR(sounds[0].volume, 0.6f, 1e-5f);
}

TEST_F(PlayerSoundTest, BoardLoopsOnSnowAndRailWithSpeedCurves) {
    rider->speed = 0.8f;
    // Drag is below the speed of 0.8, so it sets the volume; boostedSpeed has its own value to
    // show that pitch reads a different field.
    rider->drag = 0.4f;
    rider->boostedSpeed = 0.5f;
    // Several frames, so a loop restarted on every frame would show up as repeated entries.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    engine::AudioVoice& board = *sound->cruise.audioSource;
    EXPECT_EQ(Played(), (Strings{"cruise"}));  // started once, then carried on
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_TRUE(board.Loop());
    EXPECT_NEAR(board.Volume(), 0.4f, 1e-5f);  // the smaller of drag and speed
    EXPECT_NEAR(board.Pitch(), 1.0f, 1e-5f);   // boosted speed 0.5 on a 0.5..1.5 curve

    rider->grounded = false;  // off a kicker: the loop pauses
    Frame();
    EXPECT_TRUE(board.IsPaused());
    rider->grounded = true;
    Frame();
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_TRUE(Played().empty());  // resumed, not restarted

    // The rider is still grounded, so this shows that railing takes precedence and the loops swap.
    rider->railing = true;
    // A negative balance gives the same volume as a positive one: the curve is read at 0.3.
    rider->railBalance = -0.3f;
    Frame();
    engine::AudioVoice& rail = *sound->cruiseRail.audioSource;
    EXPECT_TRUE(board.IsPaused());
    EXPECT_TRUE(rail.IsPlaying());
    EXPECT_NEAR(rail.Volume(), 0.3f, 1e-5f);
    EXPECT_EQ(Played(), (Strings{"cruiseRail"}));

    // The unary plus turns each lambda into a function pointer; without it the two would have
    // different types and could not share one list.
    for (auto stop : {+[](testing::FxRiderStub& r) { r.failed = true; },
                      +[](testing::FxRiderStub& r) { r.disabled = true; }}) {
        stop(*rider);
        Frame();
        EXPECT_FALSE(board.IsPlaying());
        EXPECT_FALSE(rail.IsPlaying());
        // Both flags are cleared so the next pass tests its own flag. The voices are already
        // stopped by then, so the second pass checks that a disabled rider does not start them
        // again.
        rider->failed = rider->disabled = false;
    }
}

TEST_F(PlayerSoundTest, SilentOutsideCharacterSetupAndRacing) {
    engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("GameManager");
    // Until this point the tests run without a game manager and sounds are heard; once one exists,
    // its state decides.
    GameManager* game = object.AddComponent<GameManager>(GameManagerSettings{}, airCon);
    using S = GameStates;
    // The states a test can enter without the manager's scenes and services.
    for (S state : {S::NONE, S::START, S::SETUP_MAP, S::SETUP_CAMPAIGN, S::SETUP_CHARACTERS, S::LOAD,
                    S::INTRO, S::INIT, S::GAME, S::PRIZES, S::END}) {
        SCOPED_TRACE(static_cast<int>(state));
        game->SetGameState(state);
        // The calls cover both kinds of sound: two events for the one-shots and a frame for the
        // cruise loop.
        rider->OnStartJump();
        rider->OnLand(false);
        Frame();
        const bool audible = state == S::SETUP_CHARACTERS || state == S::GAME;
        EXPECT_EQ(!Played().empty(), audible);
        // A loop begun in an audible state would otherwise carry over into the next state in the
        // list.
        sound->cruise.audioSource->Stop();
    }
}

}  // namespace
}  // namespace game
