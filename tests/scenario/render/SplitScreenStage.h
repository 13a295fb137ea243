/*
 * Sets up a scene with four posed riders and a pair of cameras for each, ready to be drawn. Build
 * resets the layer names, loads the layout, camera profile and palette, and registers a track
 * scene whose callback is Stage; loading that scene runs the callback, and some ticks follow. The
 * caller then reads fourPlayer and riders. TearDown has to follow once the drawing is done,
 * because layer names and render settings are shared by the whole process.
 */
#pragma once

// A four-player race view without the race: the test track dressed for the
// cameras, four riders on the spawn points and their follow cameras in the
// four-player layout. Shared by the split-screen tests and the benchmark.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameManagerSettings.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackVisuals.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/camera/CameramanProfile.h"
#include "game/rider/visual/FollowCameraView.h"
#include "game/rider/visual/RiderPalette.h"
#include "game/rider/visual/RiderVisual.h"
#include "game/services/WorldLayers.h"

namespace game::test {

// The registered callback keeps the addresses of this object and of the data folder, so both must
// outlive any loading of the scene. Build is meant to run once per object, since riders is only
// ever added to.
class SplitScreenStage {
  public:
    // Loads the data and builds the scene in `runtime` on the track (dressed in its look); empty, or
    // what went wrong.
    std::string Build(engine::Runtime& runtime, const engine::DataFolder& data, int settleFrames = 30,
                      const std::string& trackId = "test_track") {
        // Names left by an earlier test go first, then the numbers remembered for them; only then
        // are the layers defined again.
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
        WorldLayers::EnsureDefined();
        auto layouts = engine::ConfigFile::Load<SplitScreenLayouts>(data, "Configs/SplitScreenLayouts.json");
        if (!layouts || !layouts->fourPlayer) {
            // Error is asked for only when loading failed; a file that loads without a four-player
            // entry gets its own message.
            return layouts ? "no four-player layout" : layouts.Error();
        }
        fourPlayer = *layouts->fourPlayer;
        auto loaded = CameramanProfile::Load(data);
        auto looks = RiderPalette::Load(data);
        if (!loaded || !looks) {
            return loaded ? looks.Error() : loaded.Error();
        }
        _profile = std::make_shared<CameramanProfile>(*loaded);
        _palette = *looks;
        // Registering comes before LoadScene, which finds the track by this id and runs the
        // callback.
        RegisterTrackScene(runtime.Scenes(), data, trackId,
                           [this, &data](engine::Scene& scene, const BuiltTrack& track) {
                               Stage(scene, track, TrackLook::Find(&data, track.description.look));
                           });
        // Stage can't return an error. When a spawn point is missing it stops early, and the short
        // rider list reveals it here.
        if (!runtime.Scenes().LoadScene(trackId) || riders.size() != 4) {
            return "the track " + trackId + " did not build";
        }
        // The default of 30 frames is half a second of game time, in which the cameras come to
        // rest.
        for (int frame = 0; frame < settleFrames; ++frame) {
            runtime.Tick(1.0f / 60.0f);
        }
        return {};
    }

    // Static, so it also serves a runtime whose Build failed or never ran. The scenes go first,
    // while the layers their objects use are still defined.
    static void TearDown(engine::Runtime& runtime) {
        runtime.Scenes().UnloadAll();
        engine::RenderSettings::Reset();
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
    }

    SplitScreenConfig fourPlayer;
    // In seat order. The scene owns the objects, so the pointers are dead after TearDown.
    std::vector<engine::GameObject*> riders;

  private:
    void Stage(engine::Scene& scene, const BuiltTrack& track, const TrackLook& look) {
        TrackVisuals::Decorate(track, scene, look);
        // One row per seat, holding the three names that are looked up together in the palette.
        const char* const looks[4][3] = {{"Juno", "Coral", "Plank"},
                                         {"Pike", "Neon", "Comet"},
                                         {"Mara", "Aurora", "Koi"},
                                         {"Yeti", "Shadow", "Rocket"}};
        for (int seat = 0; seat < 4; ++seat) {
            engine::GameObject* anchor = track.Anchor("SpawnPoint_" + std::to_string(seat));
            if (!anchor) {
                return;
            }
            engine::GameObject& rider = scene.CreateObject("Rider_" + std::to_string(seat));
            rider.GetTransform().SetPositionAndRotation(
                anchor->GetTransform().Position() + engine::Vec3(0, -0.3f, 0),
                anchor->GetTransform().Rotation());
            const auto& names = looks[seat];
            RiderVisual::Attach(rider, rider.CreateChild("Spin"), _palette.Find(names[0], names[1], names[2]),
                                track.layers.GroundMask());
            engine::GameObject& rig = scene.CreateObject("Cameraman_" + std::to_string(seat));
            // Both cameras hang from the same pivot, so the interface view moves with the world
            // view.
            engine::GameObject& pivot = rig.CreateChild("Pivot");
            engine::GameObject& world = pivot.CreateChild("Camera");
            engine::GameObject& ui = pivot.CreateChild("UICamera");
            auto* cameraman = rig.AddComponent<Cameraman>();
            cameraman->defaultProfile = _profile;
            cameraman->heightPivot = &pivot.GetTransform();
            cameraman->myCam = &world.GetTransform();
            cameraman->myUICam = &ui.GetTransform();
            cameraman->targetTransform = &rider.GetTransform();
            // The base leaves out every private layer, so the only one a camera draws is the one
            // SetWorldLayers adds for its seat.
            cameraman->SetBaseDrawnLayers(~WorldLayers::PrivateLayersMask(), 0);
            cameraman->SetWorldLayers(seat);
            // Riders on the slope look down it.
            cameraman->SetSlopeXAngle(12.0f);
            // Comes after the profile, target and slope angle are set, so the camera starts from
            // its final settings at the rider's place.
            cameraman->Warp(rider.GetTransform().Position(), rider.GetTransform().Rotation());
            rig.AddComponent<FollowCameraView>()->SetViewport(fourPlayer.GetRect(seat).rect);
            riders.push_back(&rider);
        }
    }

    std::shared_ptr<CameramanProfile> _profile;
    RiderPalette _palette;
};

}  // namespace game::test
