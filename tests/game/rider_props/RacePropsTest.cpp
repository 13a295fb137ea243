// The props of a race scene as the shipped game builds them: the test track with its prop kit and
// the race's pools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/FinishLine.h"
#include "game/race/RaceTrackObjects.h"
#include "game/race/RacingModes.h"
#include "game/race/track/TrackInstance.h"
#include "game/rider/PlayerController.h"
#include "game/rider/powerups/PosePowerup.h"
#include "game/rider/powerups/PowerupBoxLook.h"
#include "game/rider/powerups/PowerupReceiver.h"
#include "game/rider/powerups/PowerupSpawner.h"
#include "game/rider/powerups/TrickPowerup.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/PropKit.h"
#include "game/rider/props/PropVoice.h"
#include "game/rider/props/SkiLift.h"
#include "game/services/AnimatorEventPlaySounds.h"
#include "game/services/FxDespownerHelper.h"
#include "game/services/ObjectPool.h"
#include "game/services/ObjectPoolData.h"
#include "game/services/PoolsManager.h"
#include "tests/game/rider/RiderDataFolder.h"
#include "tests/game/rider_props/PropRiderStub.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// With this fixed step 60 ticks are one simulated second, so the frame counts below convert
// directly: Tick(180) is 3 s.
constexpr float c_frame = 1.0f / 60.0f;

// Takes every box it rides through and keeps it (the box stays taken).
class BoxTaker : public engine::Component, public IPowerupReceiver {
  public:
    // The return value says whether the box was accepted; a box without a trick is refused.
    bool AcquireTrick(TrickPowerup& box) override { return box.trick != nullptr; }
    bool AquirePose(PosePowerup& box) override { return box.pose != nullptr; }
    const Cameraman* PowerupCamera() const override { return nullptr; }
    // The component runs the boxes' routines itself, so the test needs no full rider to pick one
    // up.
    engine::Component& PowerupRoutineOwner() override { return *this; }
};

// Loads the complete test track scene anew for each test, with its own runtime and a silent audio
// device. The tests then reach the built objects through the track's pieces and drive them by
// calling their handlers directly or by ticking the runtime.
class RacePropsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Made the main audio system before the scene loads, so that the scene's objects are built
        // while it is in place.
        engine::AudioSystem::SetMain(&audio);
        // The static initializer registers the components once per process, although SetUp runs
        // for each test. The comma expression turns the call into a value that can initialize the
        // flag.
        static const bool registered = (RegisterRaceComponents(data), true);
        (void)registered;
        RegisterRaceTrackScene(runtime.Scenes(), data, "test_track");
        // A failed fatal assertion in SetUp makes googletest skip the test body, so no test runs
        // with track still null.
        ASSERT_TRUE(runtime.Scenes().LoadScene("test_track"));
        Tick(2);  // the pools open and the spawners put their boxes out
        track = &TrackInstance::Find(Scene())->Track();
    }
    // Clears the global pointer before the audio member it points to is destroyed.
    void TearDown() override { engine::AudioSystem::SetMain(nullptr); }

    engine::Scene& Scene() { return runtime.Scenes().ActiveScene(); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Tick(c_frame);
        }
    }
    // The kind is held in the description and the object in the built piece; piece.index links the
    // two.
    std::vector<engine::GameObject*> PropsOf(TrackProp::Kind kind) const {
        std::vector<engine::GameObject*> found;
        for (const TrackPiece& piece : track->props) {
            if (track->description.props[piece.index].kind == kind) {
                found.push_back(piece.object.Get());
            }
        }
        return found;
    }
    // Finds the description's size for a placed object by its address. An object that is not one
    // of the track's props gives 0.
    float SizeOf(const engine::GameObject* place) const {
        for (const TrackPiece& piece : track->props) {
            if (piece.object.Get() == place) {
                return track->description.props[piece.index].size;
            }
        }
        return 0.0f;
    }
    // The effects in the scene (pooled copies, free or in use).
    size_t EffectObjects() { return Scene().FindComponents<FxDespownerHelper>(true).size(); }

    engine::DataFolder data = testing::ShippedData();
    engine::AudioSystem audio{std::make_unique<engine::NullAudioDevice>()};  // outlives the props' voices
    engine::Runtime runtime;
    // Points into the loaded scene, which the runtime owns, so it is valid only while that scene
    // stays loaded.
    const BuiltTrack* track = nullptr;
};

TEST_F(RacePropsTest, ObstaclesAndLiftsCarryTheKitsEffectsAndSounds) {
    ASSERT_NE(PoolsManager::Instance(), nullptr);
    EXPECT_TRUE(PoolsManager::Instance()->PoolOpen());
    // The manager is reached through a global instance, so this checks that it belongs to the
    // scene of this test and not to another one.
    EXPECT_EQ(&PoolsManager::Instance()->GetScene(), &Scene());
    for (const char* pool :
         {"LandingPuff", "FallPuff", "SnowBurst", "WoodSplinters", "CrateDebris", "BoxPickup"}) {
        EXPECT_NE(PoolsManager::Instance()->FindPool(pool), nullptr) << pool;
    }
    const std::vector<engine::GameObject*> crates = PropsOf(TrackProp::Kind::Breakable);
    ASSERT_FALSE(crates.empty());
    for (engine::GameObject* crate : crates) {
        auto* obstacle = crate->GetComponent<Destructable>();
        ASSERT_NE(obstacle, nullptr);
        ASSERT_NE(obstacle->fxToSpawnOnImpact, nullptr);
        ASSERT_NE(obstacle->destroyedObject, nullptr);
        EXPECT_EQ(TemplateName(*obstacle->fxToSpawnOnImpact), "WoodSplinters");
        EXPECT_EQ(TemplateName(*obstacle->destroyedObject), "CrateDebris");
        ASSERT_EQ(obstacle->breakSounds.audioClips.size(), 1u);
        EXPECT_EQ(obstacle->breakSounds.audioClips[0]->Name(), "data/Sounds/prop_break_wood.wav");
    }
    for (engine::GameObject* bouncer : PropsOf(TrackProp::Kind::Bouncer)) {
        auto* obstacle = bouncer->GetComponent<Bounceable>();
        ASSERT_NE(obstacle, nullptr);
        ASSERT_NE(obstacle->collisionFx, nullptr);
        EXPECT_EQ(TemplateName(*obstacle->collisionFx), "SnowBurst");
        EXPECT_FALSE(obstacle->breakSounds.audioClips.empty());
    }
    // The lifts (and the copies the finish line runs) sound on voices of their own.
    FinishLine* finish = track->finishLine->GetComponent<FinishLine>();
    ASSERT_NE(finish, nullptr);
    // The finish line runs a copy of the lift, so the copy needs a voice and sounds of its own,
    // checked together with those of the two placed lifts.
    SkiLift* running = finish->copyLift(*track->finishLift);
    ASSERT_NE(running, nullptr);
    for (engine::GameObject* lift :
         {track->finishLift.Get(), track->startLift.Get(), &running->GetGameObject()}) {
        auto* voice = lift->GetComponent<PropVoice>();
        ASSERT_NE(voice, nullptr) << lift->Name();
        ASSERT_NE(voice->Voice(), nullptr);
        EXPECT_EQ(voice->Voice()->Kind(), "prop");
        EXPECT_NE(lift->Find("Chair")->GetComponent<AnimatorEventPlaySounds>(), nullptr);
    }
    // The cast is valid because the fixture builds its audio system with a NullAudioDevice.
    auto* device = static_cast<engine::NullAudioDevice*>(&audio.Device());
    // Forgets what was played while the scene started, so that the single entry expected below can
    // only come from the event.
    device->ClearPlayed();
    // Raising the animation event by hand spares playing the animation up to that point. The audio
    // system gets one update before the device's record is read.
    running->anim->OnEvent.Raise("prepareSit");
    audio.Update(c_frame);
    ASSERT_EQ(device->Played().size(), 1u);
    EXPECT_EQ(device->Played()[0].clip, "data/Sounds/prop_ski_lift.wav");
    EXPECT_EQ(device->Played()[0].kind, "prop");
}

// A track run by itself (no game): a rider whose run is being recorded crosses the line, the
// lap effect goes off, the rider is told of its lap and goes on to the lift.
TEST_F(RacePropsTest, WithoutAGameARecordedRiderCrossingTheLineGetsItsLapEffectAndTheLift) {
    FinishLine* line = track->finishLine->GetComponent<FinishLine>();
    ASSERT_NE(line, nullptr);
    ObjectPool* lapFx = PoolsManager::Instance()->FindPool("LapBurst");
    ASSERT_NE(lapFx, nullptr) << "the race pools hold the lap effect";
    engine::GameObject& body = Scene().CreateObject("Rider");
    body.SetTag("Player");
    auto* collider = body.AddComponent<engine::BoxCollider>();
    auto* rider = body.AddComponent<PlayerController>();
    auto* recorder = body.AddComponent<GhostRecorder>();
    // A default sample is enough here: the test needs the recorder to be recording, not a
    // meaningful run.
    recorder->SetSampleSource([] { return GhostRiderSample{}; });
    int laps = 0;
    auto sub = rider->OnLap.Subscribe([&laps](int, int, float) { ++laps; });
    Tick(1);

    // The handler is called directly, so no physics contact is needed. The same collider enters
    // again below with only StartRecording in between, which ties the different outcome to the
    // recording.
    line->OnTriggerEnter(*collider);  // not recording: nothing but the banner
    EXPECT_EQ(lapFx->Handouts(), 0);
    EXPECT_FALSE(line->BannerFor(-1).visible);

    recorder->StartRecording();
    line->OnTriggerEnter(*collider);
    EXPECT_EQ(lapFx->Handouts(), 1) << "the lap effect went off";
    EXPECT_EQ(laps, 1);
    EXPECT_TRUE(rider->Seated()) << "on its way to the lift";
}

// A rider breaking a crate gets splinters and debris from the pools, which take them back once
// their particles are gone: the scene holds the same effect objects before and after.
TEST_F(RacePropsTest, BrokenCratesTakeTheirEffectsFromThePoolsAndGiveThemBack) {
    const size_t effects = EffectObjects();
    // Seven start sizes, 36 objects in all. Idle copies count too, because EffectObjects also asks
    // for inactive ones.
    EXPECT_EQ(effects, 8u + 4 + 6 + 4 + 4 + 6 + 4) << "the race pools' start sizes";
    ObjectPool* splinters = PoolsManager::Instance()->FindPool("WoodSplinters");
    ObjectPool* debris = PoolsManager::Instance()->FindPool("CrateDebris");
    testing::PropRiderStub& rider = *Scene().CreateObject("Rider").AddComponent<testing::PropRiderStub>();
    // The push is what the crates judge the contact by, here 20 along z.
    rider.push = {0, 0, 20};
    for (engine::GameObject* crate : PropsOf(TrackProp::Kind::Breakable)) {
        crate->GetComponent<Destructable>()->HandleRiderContact(rider, crate->GetTransform().Position(),
                                                                {0, 0, 1});
    }
    // PropsOf goes by the track's pieces, so it gives the same count after the crates have broken.
    // Each crate should have taken one effect from each of the two pools.
    const size_t broken = PropsOf(TrackProp::Kind::Breakable).size();
    EXPECT_EQ(splinters->SpawnedCount(), broken);
    EXPECT_EQ(debris->SpawnedCount(), broken);
    // Three seconds, long enough for the particles to die out and the copies to return.
    Tick(180);
    EXPECT_EQ(splinters->SpawnedCount(), 0u) << "back in their pool once their particles are gone";
    EXPECT_EQ(debris->SpawnedCount(), 0u);
    // No copy was made beyond the start size and nothing was spawned outside the pools. Adding
    // crates to the test track beyond the start size would break this check.
    EXPECT_EQ(splinters->CopiesMade(), splinters->StartSize());
    EXPECT_EQ(EffectObjects(), effects);
    EXPECT_EQ(PoolsManager::Instance()->PlainSpawns(), 0);
}

// Every box place has a spawner; its box holds the track's trick or pose, glows and sparkles in
// that colour, bursts (pooled, in that colour) when taken, and comes back 6 to 13 s later (the kit's
// respawn time of 6 s after the first look, every 6 s, that finds it taken; the first look comes 0..1 s
// late).
TEST_F(RacePropsTest, BoxesShowTheirTricksColourAndComeBackAfterBeingTaken) {
    std::vector<engine::GameObject*> places = PropsOf(TrackProp::Kind::TrickBox);
    const std::vector<engine::GameObject*> poses = PropsOf(TrackProp::Kind::PoseBox);
    places.insert(places.end(), poses.begin(), poses.end());
    ASSERT_FALSE(places.empty());
    for (engine::GameObject* place : places) {
        auto* spawner = place->GetComponent<PowerupSpawner>();
        ASSERT_NE(spawner, nullptr) << place->Name();
        // The cast gives null both for a spawner without a box and for a box of another type, so
        // the next line catches either case.
        auto* box = dynamic_cast<RiderBoundPowerup*>(spawner->CurrentPowerup());
        ASSERT_NE(box, nullptr) << place->Name();
        const engine::Color color = box->BoxColor();
        // A trick box must take its colour from its trick. A box that is not a trick box has to be
        // a pose box, and there only the presence of the pose is checked.
        if (auto* trick = dynamic_cast<TrickPowerup*>(box)) {
            ASSERT_NE(trick->trick, nullptr);
            EXPECT_EQ(color, trick->trick->color);
        } else {
            ASSERT_NE(dynamic_cast<PosePowerup*>(box)->pose, nullptr);
        }
        EXPECT_EQ(box->GetTransform().Position(), place->GetTransform().Position());
        const auto* volume = dynamic_cast<engine::BoxCollider*>(box->trigger.Get());
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        // One size serves all three axes: a place of size 2 needs a trigger of 2 by 2 by 2.
        EXPECT_EQ(volume->Size(), engine::Vec3(SizeOf(place)));
        const auto* look = box->destructableObject->GetComponent<PowerupBoxLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->Color(), color);
        EXPECT_EQ(look->Size(), SizeOf(place));
        const auto* sparkle = box->fx->GetComponent<engine::ParticleEmitter>();
        ASSERT_NE(sparkle, nullptr);
        // Alpha is set to 1 on both sides, so only the hue is compared and the sparkle may have a
        // transparency of its own.
        EXPECT_EQ(sparkle->StartColor().WithAlpha(1.0f), color.WithAlpha(1.0f));
        EXPECT_TRUE(sparkle->IsPlaying());
    }

    engine::GameObject& riderObject = Scene().CreateObject("Rider");
    riderObject.SetTag("Player");
    riderObject.AddComponent<BoxTaker>();
    engine::GameObject* place = places.front();
    auto* spawner = place->GetComponent<PowerupSpawner>();
    auto* first = dynamic_cast<RiderBoundPowerup*>(spawner->CurrentPowerup());
    // Calls the trigger handler directly with the tagged object, whose BoxTaker accepts the box.
    first->HandleTriggerEnter(riderObject);
    ASSERT_TRUE(first->PickedUp());
    ObjectPool* bursts = PoolsManager::Instance()->FindPool("BoxPickup");
    ASSERT_EQ(bursts->SpawnedCount(), 1u);
    // Copied now, since the box is replaced later and its successor has to show the same colour.
    const engine::Color color = first->BoxColor();
    int tinted = 0;
    // The name check leaves out other effects that may be active, and idle pooled copies are not
    // returned, so exactly one tinted burst is expected.
    for (FxDespownerHelper* burst : Scene().FindComponents<FxDespownerHelper>()) {  // the active ones
        if (burst->GetGameObject().Name() == "BoxPickup") {
            EXPECT_EQ(burst->GetComponent<engine::ParticleEmitter>()->StartColor(), color);
            ++tinted;
        }
    }
    EXPECT_EQ(tinted, 1);

    // 360 frames are 6 s, the earliest time the box may be back. From here on the old box is only
    // compared by address and not read, since it may be gone.
    Tick(6 * 60);
    EXPECT_EQ(spawner->CurrentPowerup(), first) << "not back before its respawn time";
    // 430 more frames make 790 in all, about 13.2 s, which leaves a small margin over the latest
    // respawn at 13 s.
    Tick(7 * 60 + 10);
    PickupPowerup* again = spawner->CurrentPowerup();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "a new box within 13 s";
    EXPECT_FALSE(again->PickedUp());
    EXPECT_EQ(dynamic_cast<RiderBoundPowerup*>(again)->BoxColor(), color);
    EXPECT_EQ(again->GetTransform().Position(), place->GetTransform().Position());
}

TEST(PropKitTest, BadKitsNameTheFileAndTheField) {
    testsupport::TempDir dir("prop-kit");
    std::filesystem::create_directories(dir.Path() / "Tracks" / "Kits");
    // Each case pairs a kit's text with the part of the error that must name the faulty field.
    // They cover a template that does not exist, a field its section does not know, an empty list,
    // values out of range, the index of a list entry, and an unknown section.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"breakable": {"fxToSpawnOnImpact": "Templates/Fx/Nothing.json"}})",
         "'breakable.fxToSpawnOnImpact'"},
        {R"({"bouncer": {"fxToSpawnOnImpact": "Templates/Fx/SnowBurst.json"}})",
         "'bouncer.fxToSpawnOnImpact': unknown field"},
        {R"({"trickBox": {"prefabs": []}})", "'trickBox.prefabs': needs at least one"},
        {R"({"poseBox": {"prefabs": ["x.json"], "respawnTime": -1}})", "'poseBox.respawnTime'"},
        {R"({"liftSounds": [{"event": "skiStop", "clips": [], "volumeScale": 2}]})",
         "'liftSounds[0].volumeScale'"},
        {R"({"lifts": {}})", "'lifts': unknown field"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the kit is loaded. Opening it also truncates the file, which removes the previous case's
        // text.
        std::ofstream(dir.Path() / "Tracks" / "Kits" / "bad.json") << c.text;
        auto data = engine::DataFolder::Open(dir.Path());
        ASSERT_TRUE(data.Ok());
        auto kit = PropKit::Load(*data, "bad");
        ASSERT_FALSE(kit.Ok()) << c.text;
        // The error gives the path as seen from the data folder, beginning with data/, and not the
        // temporary directory's real location.
        EXPECT_NE(kit.Error().find("data/Tracks/Kits/bad.json"), std::string::npos) << kit.Error();
        EXPECT_NE(kit.Error().find(c.field), std::string::npos) << kit.Error();
    }
}

}  // namespace
}  // namespace game
