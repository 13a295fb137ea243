#include "game/race/SingleRaceMode.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceModeSteps.h"
#include "game/race/RaceScenes.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/TrackAnchors.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {

constexpr float c_loadAnnounceDelay = 2.0f;

}  // namespace

SingleRaceMode::SingleRaceMode(const SingleRaceGameModeConfig& params)
    : _params(params), _unshownBoards(MakeUnshownBoards()) {
    SetModeName(params.gameModeName);
    _formalName = LocalizedText::LocalizeString("mode_singlerace_name", "Single Race");
}

SingleRaceMode::~SingleRaceMode() = default;

const SingleRaceModeSettings& SingleRaceMode::Params() const {
    return _params.settings;
}

const SelectableMapsConfig& SingleRaceMode::MapsConfig() const {
    return _params.maps;
}

const MapDataConfig* SingleRaceMode::GetCurrentMapData() const {
    const auto& maps = _params.maps.maps;
    if (_selectedMapIdx < 0 || _selectedMapIdx >= static_cast<int>(maps.size())) {
        return nullptr;
    }
    return maps[static_cast<size_t>(_selectedMapIdx)].get();
}

double SingleRaceMode::Now() const {
    return Manager().GetClock().Time();
}

float SingleRaceMode::GetPlayTime() const {
    return static_cast<float>(Now() - _gameStartTime);
}

bool SingleRaceMode::IsBeginnersTrack() const {
    return _selectedMapIdx == Params().newbieMapIdx;
}

int SingleRaceMode::GetMaxLapCount() const {
    return IsBeginnersTrack() ? 1 : Params().lapCount;
}

std::string SingleRaceMode::ResolveScene(const std::string& asset) const {
    return ResolveRaceScene(Manager().GetRuntime().Scenes(), _params.data, asset);
}

// ---------------------------------------------------------------- life

void SingleRaceMode::StartGameMode() {
    GameManager& manager = Manager();
    RaceModeSteps::FollowPlayers(*this, manager, _subs);
    _pendingPrizeTables.clear();
    _highscores = std::make_unique<RaceHighscores>(
        manager.AirConClient(), [this](std::function<void()> work, std::function<void()> onComplete) {
            StartThread(std::move(work), std::move(onComplete));
        });
    _highscores->acceptsGhosts = [this] {
        return _mState == GameStates::LOAD || _mState == GameStates::INTRO;
    };
    _highscores->onGhostAccepted = [this](OnlineGhost ghost) { OnOnlineGhostAccepted(std::move(ghost)); };
    _highscores->onOtherAnswer = [this](const nlohmann::json& highscores) { OnBoardsAnswer(highscores); };
    if (manager.Services().characters && manager.Services().boards) {
        _highscores->SetLookLimits(GhostLookLimits::Of(manager.Characters(), manager.Boards()));
    }
    _ghosts.clear();
    SetGameState(GameStates::SETUP_MAP);
    manager.PlayAdsOnNextReset(true);
}

void SingleRaceMode::EndGameMode() {
    _subs.clear();
    _raceSubs.clear();
}

// ---------------------------------------------------------------- states

void SingleRaceMode::SetGameState(GameStates state) {
    _mState = state;
    Manager().SetGameIsPaused(false);
    switch (state) {
        case GameStates::SETUP_MAP:
            _selectedMapIdx = ChooseFirstMap();
            Notify(state);
            break;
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
        case GameStates::PRIZES:
            EnterPrizes();
            break;
        default:
            break;
    }
}

int SingleRaceMode::ChooseFirstMap() const {
    GameManager& manager = Manager();
    const int joined = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsJoined(); });
    const int experienced = manager.GetPlayerCount([](const AirPlayer& p) {
        return p.IsJoined() &&
               (p.PersistentStorage().CompletedTutorial() || p.PersistentStorage().GameTimeExperience() > 0);
    });
    if (joined - experienced >= 1) {
        return Params().newbieMapIdx;
    }
    if (manager.RaceCounter() < 2) {
        return Params().firstStartMapIdx;
    }
    std::vector<int> candidates;
    const std::vector<AirPlayer*> players = manager.FindAirPlayers();
    const auto& maps = _params.maps.maps;
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        const MapDataConfig& map = *maps[static_cast<size_t>(i)];
        if (i == Params().newbieMapIdx || !map.availableForSelection) {
            continue;
        }
        if (std::any_of(players.begin(), players.end(), [&map](const AirPlayer* p) {
                return map.CheckIfUnlocked(&p->PersistentStorage());
            })) {
            candidates.push_back(i);
        }
    }
    engine::Random* random = manager.Services().random;
    if (candidates.empty()) {
        return Params().firstStartMapIdx;
    }
    const int pick = random ? random->Range(0, static_cast<int>(candidates.size())) : 0;
    return candidates[static_cast<size_t>(pick)];
}

void SingleRaceMode::EnterSetupCharacters() {
    RaceModeSteps::OpenLobby(*this, Manager(), ResolveScene(Params().lobbySceneAsset));
}

void SingleRaceMode::EnterLoad() {
    SetCanUseCommands(false);
    _newRecords.clear();
    GameManager& manager = Manager();
    _slots = GhostSlots{{0, 1, 2, 3}, {0, 1, 2, 3}, 0};
    int ready = 0;
    for (const AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        std::erase(_slots.availablePlayerIdsForGhosts, player->PlayerId());
        ++ready;
    }
    _slots.highscoreGhostsAvailable = GameManager::c_maxPlayersCount - ready;
    _ghosts.clear();
    _pendingOnlineGhosts.clear();
    _backupGhostsWithPlayingIndex = {};
    _unshownBoards->Clear();
    const MapDataConfig* track = GetCurrentMapData();
    if (track && Params().useGhosts) {
        LoadBackupGhosts(*track);
    }
    if (track && Params().useOnlineGhosts && _highscores) {
        const uint64_t seed = manager.Services().random ? manager.Services().random->Bits() : 0;
        _highscores->RequestGhosts(*track, PlayingUids(), Params().maxDownloadedGhostsCount, _slots, seed);
    } else {
        engine::Log::Info("Use ghosts false");
    }
    // The backup ghosts are read at once (small files of the data folder); the online
    // ones join as the service answers; only the track is waited for.
    _pendingLoads = 1;
    DelayedCall(c_loadAnnounceDelay, [this] {
        Notify(GameStates::LOAD);
        const MapDataConfig* map = GetCurrentMapData();
        Manager().LoadSceneAsset(map ? ResolveScene(map->sceneAsset) : std::string{},
                                 [this] { --_pendingLoads; });
        WaitForCondition([this] { return _pendingLoads <= 0; },
                         [this] { RaceModeSteps::TrackLoaded(*this, Manager()); });
    });
}

void SingleRaceMode::EnterInit() {
    RaceModeSteps::AfterIntro(Manager(), _intro, [this] { InitAction(); });
}

void SingleRaceMode::InitAction() {
    if (_mState != GameStates::INIT) {
        return;
    }
    OnCutsceneCameraChange.Raise(nullptr);
    _podium.FindOnTrack();
    RaceModeSteps::EnableRiderCameras(Manager(), _params.riders.get());
    _slots.highscoreGhostsAvailable = 0;  // online ghosts that answer later are turned away
    SpawnBackupGhosts();
    StartStandings();
    StartRace();
    Notify(_mState);
}

void SingleRaceMode::EnterGame() {
    Notify(GameStates::GAME);
    _gameStartTime = Now();
    if (Params().saveHighscores) {
        std::vector<engine::Component*> riders;
        for (AirPlayer* player : Manager().FindAirPlayers()) {
            riders.push_back(player->PlayerController());
        }
        RaceHighscores::StartRecording(riders);
    }
    const RaceRiderHooks* riders = _params.riders.get();
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        engine::Component* rider = player->PlayerController();
        if (!rider) {
            continue;
        }
        if (riders && riders->setMovementEnabled) {
            riders->setMovementEnabled(*rider, true);
        }
        if (IsBeginnersTrack()) {
            player->PersistentStorage().SetCompletedTutorial(true);
        }
    }
    for (GhostController* ghost : Ghosts()) {
        ghost->PlayGhostData();
    }
}

void SingleRaceMode::EnterEnd() {
    SetCanUseCommands(false);
    _standings.Complete([this](const engine::Component& rider) { return GetPlayerTime(&rider); });
    for (GhostController* ghost : Ghosts()) {
        ghost->StopPlayback();
        const int placement = GetPlayerPlacement(ghost);
        _podium.SendToPodium(*ghost, placement, {});
        OnGhostPlaybackEnd.Raise(*ghost, placement, FindGhost(ghost)->duration);
    }
    OnRaceResults.Raise(CollectResults());
    // The boards are made now, while the cover comes and goes (the screen shows them
    // after endWaitForLeaderboards): the local one at once, the online ones as the
    // service answers the requests sent once every store of this race was confirmed.
    BuildLocalBoard();
    if (const MapDataConfig* map = GetCurrentMapData(); map && _highscores) {
        _highscores->RequestBoards(
            *map, PlayingUids(),
            {Params().countryLeaderboard, Params().globalLeaderboard, Params().friendsLeaderboard});
    }
    DelayedCall(Params().endWaitForTheLastResults, [this] {
        // The closing camera over the podium has the screen from END on.
        PodiumSteps::FollowCamerasOff(Manager());
        Manager().Services().loadingCover->FadeIn([this] {
            Manager().Services().loadingCover->FadeOut();
            Notify(GameStates::END);
            DelayedCall(Params().endWaitForLeaderboards, [this] {
                Scoreboards().ShowAvailableScoreboards();
                SetCanUseCommands(true);
                for (AirPlayer* player :
                     Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
                    player->RefreshControllerView();
                }
            });
        });
    });
}

void SingleRaceMode::EnterPrizes() {
    SetCanUseCommands(false);
    Notify(GameStates::PRIZES);
    GameManager& manager = Manager();
    manager.Services().loadingCover->ShowAtOnce();
    manager.LoadSceneAsset(ResolveScene(Params().prizesSceneAsset), [this] {
        GameManager& game = Manager();
        SetCanUseCommands(true);
        // The ceremony's end starts this mode again for the master; without a
        // ceremony in the scene it ends at once, so the run never stays here.
        auto selectAgain = [name = ModeName(), manager = engine::Ref<GameManager>(&game)] {
            if (GameManager* current = manager.Get()) {
                current->SelectMode(current->FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); }),
                                    name);
            }
        };
        game.Services().loadingCover->FadeOut();
        engine::Transform* anchor = TrackAnchors::Find("PrizeCutscene");
        auto* cutscene = anchor ? anchor->GetGameObject().GetComponent<PrizeCutscene>() : nullptr;
        if (cutscene) {
            cutscene->StartPrizesSequence(selectAgain);
        } else {
            selectAgain();
        }
    });
}

// ---------------------------------------------------------------- commands

int SingleRaceMode::RequestMapChange(AirPlayer& /*player*/, int direction) {
    if (_mState != GameStates::SETUP_MAP || (mapScrollBusy && mapScrollBusy())) {
        return -1;
    }
    const int count = static_cast<int>(_params.maps.maps.size());
    const int index = ((_selectedMapIdx + direction) % count + count) % count;
    if (index == _selectedMapIdx) {
        return index;
    }
    _selectedMapIdx = index;
    OnMapSelectionChanged.Raise(*_params.maps.maps[static_cast<size_t>(index)], index, direction);
    return index;
}

bool SingleRaceMode::ConfirmMapSelection(AirPlayer& /*player*/) {
    const MapDataConfig* map = GetCurrentMapData();
    if (_mState != GameStates::SETUP_MAP || !map || !map->availableForSelection) {
        return false;
    }
    const std::vector<AirPlayer*> players = Manager().FindAirPlayers();
    if (std::none_of(players.begin(), players.end(),
                     [map](const AirPlayer* p) { return map->CheckIfUnlocked(&p->PersistentStorage()); })) {
        return false;
    }
    SetGameState(GameStates::SETUP_CHARACTERS);
    return true;
}

bool SingleRaceMode::ContinueCommand(AirPlayer* player) {
    switch (_mState) {
        case GameStates::LOAD:
            if (!CanUseCommands()) {
                return false;
            }
            SetGameState(GameStates::INTRO);
            return true;
        case GameStates::END: {
            const std::vector<AirPlayer*> players = Manager().FindAirPlayers();
            if (std::any_of(players.begin(), players.end(),
                            [this](const AirPlayer* p) { return HasPrizesPending(*p); })) {
                SetGameState(GameStates::PRIZES);
                return true;
            }
            return GameMode::ContinueCommand(player);
        }
        case GameStates::PRIZES:
            return player && OnPrizeScreenPlayerContinueCommand &&
                   OnPrizeScreenPlayerContinueCommand(*player);
        default:
            return false;
    }
}

bool SingleRaceMode::AbandonCommand(AirPlayer* player) {
    if (_mState == GameStates::GAME) {
        return GameMode::AbandonCommand(player);
    }
    if (_mState == GameStates::SETUP_CHARACTERS) {
        GameManager& manager = Manager();
        for (AirPlayer* joined : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsJoined(); })) {
            manager.RequestPlayingStatusChange(*joined, false);
        }
        SetGameState(GameStates::SETUP_MAP);
        return true;
    }
    return false;
}

bool SingleRaceMode::AttemptLateJoin(AirPlayer& player) {
    return RaceModeSteps::LateJoin(_mState, player, _params.riders.get());
}

}  // namespace game
