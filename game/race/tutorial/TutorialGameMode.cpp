#include "game/race/tutorial/TutorialGameMode.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceBoards.h"
#include "game/race/RaceModeSteps.h"
#include "game/race/RaceScenes.h"
#include "game/race/TrackAnchors.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizedText.h"

namespace game {

// The tutorial's flow: lobby, load, intro, count down, race, results, and on to the
// next mode. The race itself (placements, the finish, the results) is in TutorialRace.cpp.

namespace {
constexpr float c_loadAnnounceDelay = 2.0f;
}  // namespace

TutorialGameMode::TutorialGameMode(const TutorialGameModeConfig& config)
    : _config(config), _unshownBoards(RaceBoards::MakeUnshown()) {
    SetModeName(config.gameModeName);
    _formalName = LocalizedText::LocalizeString("map_tutorial", "Tutorial");
}

TutorialGameMode::~TutorialGameMode() = default;

double TutorialGameMode::Now() const {
    return Manager().GetClock().Time();
}

float TutorialGameMode::GetPlayTime() const {
    return static_cast<float>(Now() - _gameStartTime);
}

std::string TutorialGameMode::ResolveScene(const std::string& asset) const {
    return ResolveRaceScene(Manager().GetRuntime().Scenes(), _config.data, asset);
}

IScoreboards& TutorialGameMode::Scoreboards() {
    return RaceBoards::ScreenOr(Manager(), *_unshownBoards);
}

// ---------------------------------------------------------------- life

void TutorialGameMode::StartGameMode() {
    GameManager& manager = Manager();
    RaceModeSteps::FollowPlayers(*this, manager, _subs);
    SetGameState(GameStates::SETUP_CHARACTERS);
    manager.PlayAdsOnNextReset(true);
}

void TutorialGameMode::EndGameMode() {
    _subs.clear();
    _raceSubs.clear();
}

// ---------------------------------------------------------------- states

void TutorialGameMode::SetGameState(GameStates state) {
    _mState = state;
    Manager().SetGameIsPaused(false);
    switch (state) {
        case GameStates::SETUP_CHARACTERS:
            EnterSetupCharacters();
            break;
        case GameStates::LOAD:
            EnterLoad();
            break;
        case GameStates::INTRO:
            EnterIntro();
            break;
        case GameStates::INIT:
            EnterInit();
            break;
        case GameStates::GAME:
            EnterGame();
            break;
        case GameStates::END:
            EnterEnd();
            break;
        default:
            break;
    }
}

void TutorialGameMode::EnterSetupCharacters() {
    RaceModeSteps::OpenLobby(*this, Manager(), ResolveScene(Settings().lobbySceneAsset));
}

void TutorialGameMode::EnterLoad() {
    SetCanUseCommands(false);
    DelayedCall(c_loadAnnounceDelay, [this] {
        Notify(Manager().GameState());
        Manager().LoadSceneAsset(ResolveScene(_config.tutorialMap->sceneAsset),
                                 [this] { RaceModeSteps::TrackLoaded(*this, Manager()); });
    });
}

void TutorialGameMode::EnterIntro() {
    if (!RaceModeSteps::BeginIntro(*this, _intro)) {
        return;
    }
    SpawnRiders();
    if (engine::Transform* intro = TrackAnchors::Find("IntroTimeline")) {
        SetupIntroAnimation(intro->GetGameObject());
    } else {
        SetGameState(GameStates::INIT);
    }
}

void TutorialGameMode::SpawnRiders() {
    _raceSubs.clear();
    const RaceRiderHooks* riders = Riders();
    int slot = 0;
    for (AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        // Everybody starts at the place of their own seat; the screens fill in spawn order.
        engine::Transform* spawnPoint = TrackAnchors::Find(TrackAnchors::SpawnPointName(player->PlayerId()));
        if (!spawnPoint || !riders || !riders->spawn) {
            continue;
        }
        if (engine::Component* rider = riders->spawn(*player, *spawnPoint, slot)) {
            ++slot;
            WatchObjective(*player, *rider);
        }
    }
}

// The rider's lessons go to the player's phone as they come; a rider made without an
// objective gets the tutorial's.
void TutorialGameMode::WatchObjective(AirPlayer& player, engine::Component& rider) {
    Objective* objective = Objective::Of(rider);
    if (objective == nullptr) {
        objective = rider.GetGameObject().AddComponent<TutorialObjective>();
    }
    player.SetObjectiveText({});
    AirPlayer* target = &player;  // players live as long as the manager that runs this mode
    _raceSubs.push_back(objective->onHudObjectiveUpdate.Subscribe(
        [target](const std::string& text) { target->SetObjectiveText(text); }));
}

void TutorialGameMode::SetupIntroAnimation(engine::GameObject& intro) {
    _intro.StartForRace(*this, Manager(), Riders(), intro, Settings().introSkipHoldDuration,
                        {OnCutsceneCameraChange, OnCutsceneEnded, OnCutsceneSkipped},
                        [this] { SetGameState(GameStates::INIT); });
}

void TutorialGameMode::EnterInit() {
    RaceModeSteps::AfterIntro(Manager(), _intro, [this] { InitAction(); });
}

void TutorialGameMode::InitAction() {
    if (_mState != GameStates::INIT) {
        return;
    }
    OnCutsceneCameraChange.Raise(nullptr);
    _podium.FindOnTrack();
    RaceModeSteps::EnableRiderCameras(Manager(), Riders());
    RunRoutine(RankingRoutine());
    StartRace();
    Notify(_mState);
}

void TutorialGameMode::EnterGame() {
    Notify(GameStates::GAME);
    _gameStartTime = Now();
    const RaceRiderHooks* riders = Riders();
    for (AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsJoined(); })) {
        engine::Component* rider = player->PlayerController();
        if (!rider) {
            continue;
        }
        if (riders && riders->setGoofy) {
            riders->setGoofy(*rider, true);
        }
        if (riders && riders->setMovementEnabled) {
            riders->setMovementEnabled(*rider, true);
        }
        // Reaching the race is enough: nobody is sent here again, finished or not.
        player->PersistentStorage().SetCompletedTutorial(true);
    }
}

void TutorialGameMode::EnterEnd() {
    // The continue waits for the results it continues from (ShowResults).
    SetCanUseCommands(false);
    _standings.Complete([this](const engine::Component& rider) { return GetPlayerTime(&rider); });
    CollectResults();
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        player->SetObjectiveText({});
    }
    DelayedCall(Settings().endWaitForTheLastResults, [this] {
        // The podium's closing camera has the screen from END on.
        PodiumSteps::FollowCamerasOff(Manager());
        Manager().Services().loadingCover->FadeIn([this] {
            Manager().Services().loadingCover->FadeOut();
            Notify(GameStates::END);
            ShowResults();
        });
    });
}

// ---------------------------------------------------------------- commands

bool TutorialGameMode::ContinueCommand(AirPlayer* player) {
    if (_mState == GameStates::LOAD) {
        if (!CanUseCommands()) {
            return false;
        }
        SetGameState(GameStates::INTRO);
        return true;
    }
    if (_mState != GameStates::END) {
        return false;
    }
    const std::string next = Settings().nextModeName;
    const auto& configs = Manager().Settings().gameModeConfigs;
    if (std::none_of(configs.begin(), configs.end(),
                     [&next](const auto& config) { return config && config->gameModeName == next; })) {
        engine::Log::Error("Tutorial: the next mode \"" + next +
                           "\" is not in the mode list; the mode menu comes instead");
    }
    return Manager().SelectMode(player, next);
}

bool TutorialGameMode::AttemptLateJoin(AirPlayer& player) {
    return RaceModeSteps::LateJoin(_mState, player, Riders());
}

}  // namespace game
