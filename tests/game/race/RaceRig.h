#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerData.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/content/MapManager.h"
#include "game/content/TransformsCollection.h"
#include "game/race/LobbyScene.h"
#include "game/race/PlayerRiderHooks.h"
#include "game/race/PrizesScene.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/RacingModes.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/SingleRaceMode.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/cup/CupMode.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "tests/game/core/FakePlayerRider.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {

// A stand-in rider: an object at the spawn point that counts what the mode asks of it.
class FakeRider : public FakePlayerRider {
  public:
    bool camerasOn = false;
    bool seated = false;
    int slot = -1;
    int viewSlot = -1;
    int cheers = 0;
    bool goofy = false;
};

// The result boards of the race tests: kept, never shown, with the times they were faded out.
class ResultBoards final : public IScoreboards {
  public:
    bool CreateScoreboard(const std::string& name, int entries, float displayTime,
                          const LeaderboardTables::RowSetup& onPresetup, RankingSetupContainer** container,
                          bool showFlag, const std::string& panelTitle) override {
        return _kept.CreateScoreboard(name, entries, displayTime, onPresetup, container, showFlag,
                                      panelTitle);
    }
    void ShowAvailableScoreboards() override { ++shown; }
    void FadeOut() override { ++fadedOut; }
    const LeaderboardTables& Tables() const { return _kept.Tables(); }

    int shown = 0;
    int fadedOut = 0;

  private:
    static LeaderboardTables MakeTables() {
        LeaderboardTables tables(std::vector<LeaderboardPanel>{}, engine::Color::White());
        tables.SetMaxEntriesCount(16);
        return tables;
    }
    UnshownScoreboards _kept{MakeTables()};
};

// The racing modes' rider hooks for tests: a FakeRider at the spawn point in the active scene
// (the game's own riders while *real says so), counting what the mode asks of it.
inline std::shared_ptr<RaceRiderHooks> FakeRiderHooks(GameRig& rig, const bool* real);

// Tracks of the race tests: 0 "open" free, 1 "locked" opened by a record under
// 100 s on "open", 2 the beginners' track, 3 not selectable.
inline SelectableMapsConfig RaceMaps(const char* openScene = "RaceTrack") {
    SelectableMapsConfig maps;
    auto add = [&](const char* id, bool available, const char* unlockedBy, float record) {
        auto map = std::make_shared<MapDataConfig>();
        map->mapName = id;
        map->mapTranslationId = id;
        map->sceneAsset = map->mapTranslationId == "open" ? openScene : "RaceTrack";
        map->availableForSelection = available;
        map->unlockData = {unlockedBy, record};
        maps.maps.push_back(map);
    };
    add("open", true, "", 0);
    add("locked", true, "open", 100);
    add("newbie", true, "", 0);
    add("off", false, "", 0);
    return maps;
}

// The game rig running the single race on RaceMaps, with the game's lobby and
// prizes scenes and a track scene with its anchors (spawn points 10 m apart, the
// finish 100 m below the first). With realTrack, "open" is the shipped test track,
// built from its description.
class RaceRig {
  public:
    explicit RaceRig(bool realTrack = false, bool withRealRiders = false)
        : realRiders(withRealRiders), rig(Settings(*this, realTrack), true, &boards) {
        if (realTrack) {
            // The shipped track's kit names the game's components (its boxes' effects among them).
            static const bool registered = (RegisterRaceComponents(SourceData()), true);
            (void)registered;
        }
        auto& scenes = rig.runtime.Scenes();
        LobbyScene::Register(scenes);
        PrizesScene::Register(scenes);
        scenes.RegisterScene("RaceTrack", [this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Track");
            auto* anchors = root.AddComponent<TransformsCollection>();
            auto anchor = [&](std::string name, engine::Vec3 at) {
                engine::GameObject& object = scene.CreateObject(name);
                object.GetTransform().SetPosition(at);
                anchors->Add(name, object.GetTransform());
            };
            for (int i = 0; i < 4; ++i) {
                anchor("SpawnPoint_" + std::to_string(i), {static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
            }
            anchor("FinishLine", {0.0f, 0.0f, 100.0f});
            if (withIntro) {
                engine::GameObject& intro = scene.CreateObject("IntroTimeline");
                anchors->Add("IntroTimeline", intro.GetTransform());
            }
            root.AddComponent<MapManager>();
        });
    }

    static const engine::DataFolder& SourceData() {
        static const engine::DataFolder data =
            std::move(engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value());
        return data;
    }

    static const PlayerControllerConfig& RiderConfig() {
        static const PlayerControllerConfig config =
            std::move(PlayerControllerConfig::Load(SourceData()).Value());
        return config;
    }

    // The game's own hooks for PlayerController riders, with an animator without
    // clips so tests can raise the model's events.
    static const std::shared_ptr<const RaceRiderHooks>& RealRiders() {
        static const auto hooks =
            MakePlayerRiderHooks(RiderConfig(), std::make_shared<engine::AnimationControllerData>());
        return hooks;
    }

    static GameManagerSettings Settings(RaceRig& self, bool realTrack) {
        GameManagerSettings settings = RigSettings();
        SingleRaceModeSettings race;
        race.lobbySceneAsset = "Lobby";
        race.prizesSceneAsset = "Prizes";
        race.introSkipHoldDuration = 1.0f;
        auto hooks = FakeRiderHooks(self.rig, &self.realRiders);
        auto config = std::make_shared<SingleRaceGameModeConfig>(
            "single_race_mode", race, RaceMaps(realTrack ? "Tracks/test_track" : "RaceTrack"), hooks);
        config->data = &SourceData();
        CupModeSettings cup;
        cup.lobbySceneAsset = "Lobby";
        cup.prizesSceneAsset = "Prizes";
        auto cups = std::make_shared<CupGameModeConfig>("cup_mode", cup, RaceCups(config->maps), hooks);
        cups->data = &SourceData();
        settings.gameModeConfigs = {config, cups};
        return settings;
    }

    // The cups of the race tests on RaceMaps' tracks, one lap a stage: "alpha" (open,
    // locked, newbie; 3 stages; prefers "chr_bo" and "bo_neon"; excludes beta's) and
    // "beta" (newbie, open; 2 stages; prefers "ava_gold" and "brd_x"; excludes alpha's).
    static std::vector<std::shared_ptr<CampaignConfig>> RaceCups(const SelectableMapsConfig& maps) {
        auto make = [&maps](const char* id, std::vector<int> tracks, int stages,
                            std::vector<std::string> pool) {
            auto cup = std::make_shared<CampaignConfig>();
            cup->id = id;
            cup->campaignName = id;
            cup->translationIdName = std::string("cup_") + id;
            cup->laps = 1;
            cup->stages = stages;
            for (int track : tracks) {
                cup->maps.push_back(maps.maps[static_cast<size_t>(track)]);
            }
            cup->priorityPrizePool = std::move(pool);
            return cup;
        };
        auto alpha = make("alpha", {0, 1, 2}, 3, {"chr_bo", "bo_neon"});
        auto beta = make("beta", {2, 0}, 2, {"ava_gold", "brd_x"});
        alpha->excludedPrizePools = {beta.get()};
        beta->excludedPrizePools = {alpha.get()};
        return {alpha, beta};
    }

    SingleRaceMode* Mode() const { return dynamic_cast<SingleRaceMode*>(GameManager::Mode()); }
    CupMode* Cup() const { return dynamic_cast<CupMode*>(GameManager::Mode()); }
    GameStates State() const { return rig.manager->GameState(); }

    // Boots, connects the phones (experienced players have done the tutorial) and
    // opens the track choice.
    std::vector<int> OpenMapChoice(int devices, bool experienced = true) {
        ConnectPhones(devices);
        for (int id : ids) {
            rig.Player(id).PersistentStorage().SetCompletedTutorial(experienced);
        }
        rig.manager->SetGameState(GameStates::SETUP_MODE);
        rig.manager->SelectMode(nullptr, "single_race_mode");
        return ids;
    }
    // From the track choice on the current track to the race start, through the
    // phones: confirm, seats, ready, continue after the load, the intro skipped
    // when the track has one, the countdown.
    void RaceFromMapChoice() {
        rig.Tap(ids[0], "button_confirmMap");
        RaceFromLobby();
    }
    // Boots, connects the phones (players who did the tutorial) and opens the cup choice.
    std::vector<int> OpenCupChoice(int devices) {
        ConnectPhones(devices);
        rig.manager->SetGameState(GameStates::SETUP_MODE);
        rig.manager->SelectMode(nullptr, "cup_mode");
        return ids;
    }
    // From the lobby opening on to the race start: seats, ready, the load, the countdown.
    void RaceFromLobby() {
        rig.Seconds(0.5 * static_cast<double>(ids.size()) + 0.2);
        for (int id : ids) {
            rig.Tap(id, "button_ready");
        }
        RaceFromLoad();
    }
    // From LOAD on to the race start: continue after the load, the intro skipped when the
    // track has one, the countdown.
    void RaceFromLoad() {
        rig.Seconds(2.0 + 3.5);  // the announcement, the track load
        rig.Tap(ids[0], "button_start_game");
        if (State() == GameStates::INTRO) {  // a track with its intro flight: skip it
            rig.service.Press(ids[0], "button_skip");
            rig.Seconds(1.2);
            rig.service.Release(ids[0], "button_skip");
        }
        rig.Seconds(3.2);  // the countdown
    }
    // One crossing of the finish line; a lap that goes on begins (as the start
    // lift would) after the crossing.
    bool Cross(int device) {
        AirPlayer& player = rig.Player(device);
        bool canContinue = false;
        GameManager::Mode()->OnRaceCompleted(player, canContinue);
        if (canContinue) {
            player.RaceData().StartNewLap();
        }
        return canContinue;
    }
    FakeRider* Rider(int device) { return static_cast<FakeRider*>(rig.Player(device).PlayerController()); }

    // Boots to the title and connects account phones "P0", "P1", ...
    void ConnectPhones(int devices) {
        rig.BootToTitle();
        for (int i = 0; i < devices; ++i) {
            ids.push_back(rig.Account("P" + std::to_string(i), i));
        }
        rig.Frames(2);
    }

    bool withIntro = false;
    bool realRiders = false;
    ResultBoards boards;
    GameRig rig;
    std::vector<int> ids;
};

inline std::shared_ptr<RaceRiderHooks> FakeRiderHooks(GameRig& rig, const bool* real) {
    auto hooks = std::make_shared<RaceRiderHooks>();
    GameRig* game = &rig;
    hooks->spawn = [game, real](AirPlayer& player, engine::Transform& at, int view) -> engine::Component* {
        if (real && *real) {
            return RaceRig::RealRiders()->spawn(player, at, view);
        }
        engine::Scene& scene = game->runtime.Scenes().ActiveScene();
        engine::GameObject& object = scene.CreateObject(player.Nickname());
        object.GetTransform().SetPosition(at.Position());
        auto* rider = object.AddComponent<FakeRider>();
        rider->viewSlot = view;
        player.AssignController(rider);
        return rider;
    };
    hooks->setMovementEnabled = [](engine::Component& r, bool on) {
        if (auto* rider = dynamic_cast<PlayerController*>(&r)) {
            rider->SetMovementDisabed(!on);
        } else {
            static_cast<FakeRider&>(r).movementEnabled = on;
        }
    };
    hooks->seated = [](const engine::Component& r) {
        if (const auto* rider = dynamic_cast<const PlayerController*>(&r)) {
            return rider->Seated();
        }
        return static_cast<const FakeRider&>(r).seated;
    };
    hooks->enableCameras = [](engine::Component& r) {
        if (auto* rider = dynamic_cast<FakeRider*>(&r)) {
            rider->camerasOn = true;
        }
    };
    hooks->setRecordingStartSlot = [](engine::Component& r, int slot) {
        if (auto* rider = dynamic_cast<FakeRider*>(&r)) {
            rider->slot = slot;
        } else {
            RaceRig::RealRiders()->setRecordingStartSlot(r, slot);  // the game's recorder set-up
        }
    };
    hooks->cheer = [](engine::Component& r) {
        if (auto* rider = dynamic_cast<FakeRider*>(&r)) {
            ++rider->cheers;
        }
    };
    hooks->setGoofy = [](engine::Component& r, bool goofy) {
        if (auto* rider = dynamic_cast<FakeRider*>(&r)) {
            rider->goofy = goofy;
        }
    };
    return hooks;
}

}  // namespace game::testing
