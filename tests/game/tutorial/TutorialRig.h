#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/content/MapManager.h"
#include "game/content/TransformsCollection.h"
#include "game/race/LobbyScene.h"
#include "game/race/tutorial/TutorialGameMode.h"
#include "game/race/tutorial/TutorialGameModeConfig.h"
#include "tests/game/race/RaceRig.h"

namespace game::testing {

// The game rig running the tutorial (next mode: the rig's test "single_race_mode", which
// starts in its lobby) on a stand-in track "TutorialTrack": spawn points 10 m apart across
// the start, the finish 100 m below the first, an intro object with a timeline and the
// podium. With realTrack the tutorial's track is the shipped one, built from its description.
class TutorialRig {
  public:
    explicit TutorialRig(bool realTrack = false, bool withRealRiders = false,
                         const std::string& nextMode = "single_race_mode")
        : realRiders(withRealRiders), rig(Settings(*this, realTrack, nextMode)) {
        auto& scenes = rig.runtime.Scenes();
        LobbyScene::Register(scenes);
        scenes.RegisterScene("TutorialTrack", [this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Track");
            auto* anchors = root.AddComponent<TransformsCollection>();
            auto anchor = [&](const std::string& name, engine::Vec3 at) -> engine::GameObject& {
                engine::GameObject& object = scene.CreateObject(name);
                object.GetTransform().SetPosition(at);
                anchors->Add(name, object.GetTransform());
                return object;
            };
            for (int i = 0; i < 4; ++i) {
                if (!missingSpawnPoints.contains(i)) {
                    anchor("SpawnPoint_" + std::to_string(i), {static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
                }
            }
            anchor("FinishLine", {0.0f, 0.0f, 100.0f});
            anchor("EndPodium", {0.0f, 0.0f, 120.0f}).SetActive(false);
            if (withIntro) {
                engine::GameObject& intro = anchor("IntroTimeline", {0.0f, 20.0f, 0.0f});
                intro.AddComponent<engine::Timeline>();
                intro.SetActive(false);
            }
            if (withMapManager) {
                root.AddComponent<MapManager>();
            }
        });
    }

    static GameManagerSettings Settings(TutorialRig& self, bool realTrack, const std::string& nextMode) {
        GameManagerSettings settings = RigSettings();
        TutorialModeSettings tutorial;
        tutorial.lobbySceneAsset = "Lobby";
        tutorial.maps = "Content/Maps.json";
        tutorial.tutorialMap = "map_tutorial";
        tutorial.nextModeName = nextMode;
        auto map = std::make_shared<MapDataConfig>();
        map->mapName = "Tutorial";
        map->mapTranslationId = "map_tutorial";
        map->sceneAsset = realTrack ? "Tracks/tutorial" : "TutorialTrack";
        auto config = std::make_shared<TutorialGameModeConfig>("tutorial_mode", tutorial, map,
                                                               FakeRiderHooks(self.rig, &self.realRiders));
        config->data = &RaceRig::SourceData();
        settings.gameModeConfigs.push_back(config);
        return settings;
    }

    TutorialGameMode* Mode() const { return dynamic_cast<TutorialGameMode*>(GameManager::Mode()); }
    GameStates State() const { return rig.manager->GameState(); }
    AirPlayer& Player(int device) { return rig.Player(device); }
    FakeRider* Rider(int device) { return dynamic_cast<FakeRider*>(Player(device).PlayerController()); }

    // Boots, connects new players' phones and leaves the title: the title sends them here.
    std::vector<int> FromTheTitle(int devices) {
        rig.BootToTitle();
        for (int i = 0; i < devices; ++i) {
            ids.push_back(rig.Account("P" + std::to_string(i), i));
        }
        rig.Frames(2);
        rig.Tap(ids.front(), "button_start_game");
        return ids;
    }
    // From the lobby to the loaded track: everybody seated and ready, the announcement, the load.
    void ToTheLoadedTrack() {
        rig.Seconds(0.5 * static_cast<double>(ids.size()) + 0.2);
        for (int id : ids) {
            rig.Tap(id, "button_ready");
        }
        rig.Seconds(2.0 + 3.5);
    }
    // From the title to the race: ready, the master's continue, the intro played out, the countdown.
    void ToTheRace(int devices) {
        FromTheTitle(devices);
        ToTheLoadedTrack();
        rig.Tap(ids.front(), "button_restart");
        if (engine::Timeline* intro = IntroTimeline()) {
            intro->OnMarker.Raise("introEnd");
        }
        rig.Seconds(3.2);
    }
    engine::Timeline* IntroTimeline() {
        engine::Scene& scene = rig.runtime.Scenes().ActiveScene();
        for (engine::Timeline* timeline : scene.FindComponents<engine::Timeline>()) {
            if (timeline->GetGameObject().Name() == "IntroTimeline") {
                return timeline;
            }
        }
        return nullptr;
    }
    // The player's rider crossing the finish line.
    bool Cross(int device) {
        bool canContinue = true;
        const bool counted = Mode()->OnRaceCompleted(Player(device), canContinue);
        return counted && !canContinue;
    }

    bool withIntro = true;
    bool withMapManager = true;
    std::set<int> missingSpawnPoints;
    bool realRiders = false;
    GameRig rig;
    std::vector<int> ids;
};

}  // namespace game::testing
