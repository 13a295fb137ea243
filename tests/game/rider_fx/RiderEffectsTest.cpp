/*
 * Checks the rider's sounds and effects from their JSON data up to what reaches the audio device.
 * The first two tests cover loading: the shipped files must load in full, and faulty files written
 * to a temporary folder must give errors naming the file or field. The last two attach the loaded
 * libraries to a stub rider with an animated child, trigger a jump or an animation event, and read
 * the outcome from a null audio device. The order there is fixed: attach, trigger, tick the
 * runtime where the jump is involved, update the audio, and only then look at the device.
 */
#include "game/rider/fx/RiderEffects.h"
#include "game/services/VoiceKinds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <set>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerData.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/fx/PlayerFx.h"
#include "game/rider/fx/RiderFxLibrary.h"
#include "game/rider/fx/RiderLandingFx.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/sound/PlayerSound.h"
#include "game/rider/sound/RiderSoundLibrary.h"
#include "game/services/AnimatorEventPlaySounds.h"
#include "tests/game/rider/RiderDataFolder.h"
#include "tests/game/rider_fx/FxRiderStub.h"

namespace game {
namespace {

TEST(RiderEffectsTest, ShippedSoundsAndEffectsLoadCompletely) {
    const engine::DataFolder data = testing::ShippedData();
    // Has to exist before the load, because the warning count below relies on it having seen what
    // the load logs.
    engine::LogCapture log;
    auto sounds = RiderSoundLibrary::Load(data, "Rider/Sounds.json");
    ASSERT_TRUE(sounds.Ok()) << sounds.Error();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);  // every clip file is there
    // The names come from the code, not the file, so a sound the player code knows but the data
    // lacks fails here under its own name.
    for (std::string_view name : PlayerSound::SoundNames()) {
        SCOPED_TRACE(name);
        const auto found = sounds->sounds.find(name);
        // Fatal on purpose: the next line dereferences the iterator, which must not be the end.
        ASSERT_NE(found, sounds->sounds.end());
        EXPECT_FALSE(found->second.clips.audioClips.empty());
    }
    // A sound refers to its voice by name, so the loop flag is reached in two steps: sound to
    // voice name, then voice name to voice.
    EXPECT_TRUE(sounds->voices.at(sounds->sounds.at("cruise").voice).loop);
    EXPECT_FALSE(sounds->sounds.at("cruise").oneShot);
    // Every animation sound is of an event the rider's shipped animation raises.
    auto animation = engine::AnimationControllerData::Load(data, "Animation/Rider.json");
    ASSERT_TRUE(animation.Ok()) << animation.Error();
    // Collects the event names of all clips in the shipped animation. A sound tied to a name
    // outside this set would have no clip to trigger it.
    std::set<std::string> raised;
    for (const engine::AnimationClip& clip : (*animation)->clips) {
        for (const engine::TimedEvent& event : clip.events.Events()) {
            raised.insert(event.name);
        }
    }
    // The exact count makes an added or removed entry in the shipped file show up here, so both
    // have to change together.
    ASSERT_EQ(sounds->animationSounds.size(), 2u);
    for (const RiderSoundLibrary::AnimationSound& sound : sounds->animationSounds) {
        EXPECT_TRUE(raised.contains(sound.animatorEvent)) << sound.animatorEvent;
        EXPECT_FALSE(sound.clips.audioClips.empty()) << sound.animatorEvent;
        EXPECT_TRUE(sounds->voices.contains(sound.voice));
    }

    auto fx = RiderFxLibrary::Load(data, "Rider/Fx/Effects.json");
    ASSERT_TRUE(fx.Ok()) << fx.Error();
    EXPECT_EQ(fx->effects.size(), 9u);

    // The template refers to components by name, so the rider's effect components are registered
    // before it is loaded.
    engine::ComponentRegistry registry;
    RegisterRiderFxComponents(registry);
    auto trail = engine::Template::Load(data, "Rider/Fx/SnowTrail.json", engine::TemplateNames{registry});
    ASSERT_TRUE(trail.Ok()) << trail.Error();
    engine::Runtime runtime;
    const Trail* made = trail->Instantiate(runtime.Scenes().ActiveScene()).GetComponent<Trail>();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->width, 0.35f);
}

TEST(RiderEffectsTest, BadFilesNameFileAndField) {
    // The folder is not called data, yet the expected messages start with "data/": errors show the
    // path under that fixed prefix, not the real location on disk.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "rider_fx_bad";
    // An output stream does not create folders, so without this the writes below would fail.
    // Leftovers from an earlier run do no harm.
    std::filesystem::create_directories(root / "Rider");
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"voices": {"v": {}}, "sounds": {"cruise": {"clips": [], "voice": "w"}}})",
         "data/Rider/Sounds.json: field 'sounds.cruise.voice'"},
        {R"({"voices": {"v": {}}, "sounds": {"cruse": {"clips": [], "voice": "v"}}})",
         "data/Rider/Sounds.json: field 'sounds.cruse': unknown rider sound"},
        {R"({"voices": {"v": {}}, "sounds": {"jump": {"clips": [], "voice": "v", "volumeCurve": 3}}})",
         "data/Rider/Sounds.json: field 'sounds.jump.volumeCurve'"},
        {R"({"voices": {"v": {}}, "sounds": {}, "animationSounds": [{"event": "Slap", "clips": [], "voice": "w"}]})",
         "data/Rider/Sounds.json: field 'animationSounds[0].voice'"},
        {R"({"voices": {"v": {}}, "sounds": {}, "animationSounds": [{"event": "Slap", "clips": [], "voice": "v"},
            {"event": "Slap", "clips": [], "voice": "v"}]})",
         "data/Rider/Sounds.json: field 'animationSounds[1].event'"},
        {R"({"voices": {"v": {}}, "sounds": {},
            "animationSounds": [{"event": "Slap", "clips": [], "voice": "v", "volumeScale": 3}]})",
         "data/Rider/Sounds.json: field 'animationSounds[0].volumeScale'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file. Each case overwrites the one before.
        std::ofstream(root / "Rider/Sounds.json") << c.text;
        auto data = engine::DataFolder::Open(root);
        ASSERT_TRUE(data.Ok());
        auto loaded = RiderSoundLibrary::Load(*data, "Rider/Sounds.json");
        ASSERT_FALSE(loaded.Ok());
        EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
    }
    // Two fields of the same effect are wrong at once, and the single error must name both, so
    // loading may not stop at the first bad field.
    std::ofstream(root / "Rider/Effects.json")
        << R"({"effects": {"jump": {"startLifetime": 0, "tint": "gold"}, "sparkle": {}}})";
    auto data = engine::DataFolder::Open(root);
    auto fx = RiderFxLibrary::Load(*data, "Rider/Effects.json");
    ASSERT_FALSE(fx.Ok());
    for (const char* field : {"effects.jump.startLifetime", "effects.jump.tint"}) {
        EXPECT_NE(fx.Error().find(field), std::string::npos) << fx.Error();
    }
}

TEST(RiderEffectsTest, AttachDressesTheRiderWithEffectsAndSounds) {
    const engine::DataFolder data = testing::ShippedData();
    auto sounds = RiderSoundLibrary::Load(data, "Rider/Sounds.json");
    auto fx = RiderFxLibrary::Load(data, "Rider/Fx/Effects.json");
    ASSERT_TRUE(sounds.Ok() && fx.Ok());
    // Declared before the runtime and so destroyed after it: the scene's parts, which were given
    // its address, go first.
    engine::AudioSystem audio(std::make_unique<engine::NullAudioDevice>());
    engine::LogCapture log;  // the stub rider has no tuning and no body
    engine::Runtime runtime;
    engine::GameObject& riderObject = runtime.Scenes().ActiveScene().CreateObject("Rider");
    auto* rider = riderObject.AddComponent<testing::FxRiderStub>();
    // The animation controller sits on a child and must be there before the attach, which puts the
    // gesture sounds on that same object.
    auto* model = riderObject.CreateChild("Model").AddComponent<engine::AnimationController>();

    const RiderEffectParts parts = RiderEffects::Attach(*rider, &*fx, &*sounds, &audio, 5);
    ASSERT_TRUE(parts.fx && parts.sound);
    ASSERT_NE(parts.animationSounds, nullptr);
    EXPECT_EQ(&parts.animationSounds->GetGameObject(), &model->GetGameObject());
    // No voice kind was passed to the attach, so this is the default; the ghost test passes its
    // own.
    EXPECT_EQ(parts.sound->Voice("body")->Kind(), "rider");
    EXPECT_NE(parts.fx->GetComponent<RiderLandingFx>(), nullptr);
    EXPECT_EQ(parts.fx->Controller(), rider);
    EXPECT_EQ(parts.fx->trickColoredFx.size(), 1u);
    EXPECT_EQ(parts.fx->powerUpColoredFx.size(), 2u);
    ASSERT_NE(parts.fx->jump.psys.Get(), nullptr);
    EXPECT_FLOAT_EQ(parts.fx->jump.duration, 0.3f);
    EXPECT_NE(parts.sound->cruise.audioSource, nullptr);

    rider->OnStartJump();
    // The jump's particles are counted after one frame has run, and its sound is looked up after
    // the audio update that follows.
    runtime.Tick(1.0f / 60.0f);
    EXPECT_GT(parts.fx->jump.psys->ParticleCount(), 0);
    audio.Update(1.0 / 60.0);
    // The cast is to a reference, so a device of another type throws instead of giving null.
    auto& device = dynamic_cast<engine::NullAudioDevice&>(audio.Device());
    EXPECT_EQ(device.PlayCount("data/Sounds/rider_jump.wav"), 1u);
    EXPECT_EQ(device.Played().back().kind, "rider");

    // The gestures' sounds: the animation's event plays its clip on the rider's body voice.
    device.ClearPlayed();
    // No tick is needed here: raising the event and updating the audio is enough to get the clip
    // played.
    model->OnEvent.Raise("BoardSlap");
    audio.Update(1.0 / 60.0);
    ASSERT_EQ(device.Played().size(), 1u);
    EXPECT_EQ(device.Played()[0].clip, "data/Sounds/rider_land.wav");
    EXPECT_EQ(device.Played()[0].voice, "Rider/body");
    EXPECT_FLOAT_EQ(device.Played()[0].volume, 0.45f);
}

// A ghost's dressing: its voices are a ghost's, and every sound, the gestures' too, plays at its loudness.
TEST(RiderEffectsTest, AGhostsSoundsAndItsGesturesSoundsPlayAtItsLoudness) {
    const engine::DataFolder data = testing::ShippedData();
    auto sounds = RiderSoundLibrary::Load(data, "Rider/Sounds.json");
    ASSERT_TRUE(sounds.Ok());
    engine::AudioSystem audio(std::make_unique<engine::NullAudioDevice>());
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::GameObject& riderObject = runtime.Scenes().ActiveScene().CreateObject("Ghost");
    auto* rider = riderObject.AddComponent<testing::FxRiderStub>();
    auto* model = riderObject.CreateChild("Model").AddComponent<engine::AnimationController>();

    // Without an effect library only the sounds are attached, so the check below leaves the
    // effects out. The last argument is the loudness, half of full.
    const RiderEffectParts parts =
        RiderEffects::Attach(*rider, nullptr, &*sounds, &audio, 5, c_ghostVoiceKind, 0.5f);
    ASSERT_TRUE(parts.sound && parts.animationSounds);
    auto& device = dynamic_cast<engine::NullAudioDevice&>(audio.Device());
    model->OnEvent.Raise("BoardSlap");  // before any of its sounds set the voice
    rider->OnStartJump();
    runtime.Tick(1.0f / 60.0f);
    audio.Update(1.0 / 60.0);
    // Both clips must have played exactly once, otherwise the loop below could pass without having
    // seen one of them.
    ASSERT_EQ(device.PlayCount("data/Sounds/rider_jump.wav"), 1u);
    ASSERT_EQ(device.PlayCount("data/Sounds/rider_land.wav"), 1u);
    for (const engine::PlayedSound& sound : device.Played()) {
        EXPECT_EQ(sound.kind, "ghost") << sound.clip;
        if (sound.clip == "data/Sounds/rider_land.wav") {
            // 0.5 * 0.45 = 0.225, against 0.45 for the same slap on the rider in the test above.
            EXPECT_FLOAT_EQ(sound.volume, 0.5f * 0.45f) << "the slap at the ghost's share of its volume";
        } else {
            // The jump's own volume is not pinned, only its ceiling: scaled by 0.5, a volume of at
            // most 1 cannot exceed 0.5.
            EXPECT_LE(sound.volume, 0.5f) << sound.clip;
        }
    }
}

}  // namespace
}  // namespace game
