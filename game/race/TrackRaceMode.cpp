/*
 * Drives a race through its states. SetGameState stores the new state and runs its Enter method,
 * which does the work at once or through delays, scene loads and cover fades whose callbacks take
 * the next step. The usual path is setup, lobby, LOAD, INTRO, INIT, GAME, END and, if someone won
 * something, PRIZES; players push it on with ContinueCommand where commands are allowed. Setup,
 * loading, intro and the release of riders are shaped by the derived modes, while standings,
 * podium, ghosts and highscore requests are shared here. StartRacing must run first, as it makes
 * the highscores object and the subscriptions.
 */
#include "game/race/TrackRaceMode.h"

#include <algorithm>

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
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/RaceTrackObjects.h"
#include "game/race/TrackAnchors.h"
#include "game/race/leaderboards/Scoreboards.h"

namespace game {

// The states every racing mode goes through the same way: lobby, load, init, race,
// end and prizes, and the commands.

namespace {

constexpr float c_loadAnnounceDelay = 2.0f;
constexpr std::string_view c_trackScenePrefix = "Tracks/";

}  // namespace

TrackRaceMode::TrackRaceMode(const RaceModeSettings& settings, std::shared_ptr<const RaceRiderHooks> riders,
                             const engine::DataFolder* data)
    : _race(settings), _riders(std::move(riders)), _data(data), _unshownBoards(MakeUnshownBoards()) {}

TrackRaceMode::~TrackRaceMode() = default;

double TrackRaceMode::Now() const {
    return Manager().GetClock().Time();
}

float TrackRaceMode::GetPlayTime() const {
    return static_cast<float>(Now() - _gameStartTime);
}

// The state is stored before its Enter method runs, since the methods and their callbacks compare
// against _mState. Any change of state also ends a pause.
void TrackRaceMode::SetGameState(GameStates state) {
    _mState = state;
    Manager().SetGameIsPaused(false);
    // Which state is the setup differs by mode, so it is compared before the switch; if a mode
    // chose SETUP_CHARACTERS as its setup, EnterSetup would run and not EnterSetupCharacters.
    // States without a case are merely stored.
    if (state == SetupState()) {
        EnterSetup();
        return;
    }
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
        case GameStates::PRIZES:
            EnterPrizes(PrizesLoadSilently());
            break;
        default:
            break;
    }
}

// Gives a scene name that can be loaded. A registered name is returned as it is. "Tracks/abc"
// becomes "abc", registered from the data folder on first use and found again afterwards. Anything
// else gets an empty scene under its own name, so loading can still complete and the mode is not
// stuck waiting.
std::string TrackRaceMode::ResolveScene(const std::string& asset) const {
    engine::SceneManager& scenes = Manager().GetRuntime().Scenes();
    if (scenes.HasScene(asset)) {
        return asset;
    }
    if (asset.starts_with(c_trackScenePrefix) && _data) {
        const std::string id = asset.substr(c_trackScenePrefix.size());
        if (!scenes.HasScene(id)) {
            RegisterRaceTrackScene(scenes, *_data, id);
        }
        return id;
    }
    engine::Log::Warning("Scene '" + asset + "' has no contents yet; an empty scene stands in");
    scenes.RegisterScene(asset, [](engine::Scene&) {});
    return asset;
}

// ---------------------------------------------------------------- life

void TrackRaceMode::StartRacing() {
    GameManager& manager = Manager();
    auto check = [this](AirPlayer&) { CheckPlayers(); };
    _subs.push_back(manager.OnReadyChange.Subscribe(check));
    _subs.push_back(manager.OnIsPlayingChange.Subscribe(check));
    _subs.push_back(manager.OnJoinedChange.Subscribe([this](AirPlayer& player) {
        // Joining in the lobby counts as taking part, so the player is made a playing one without
        // a further step. The request comes before CheckPlayers, which should see the new status.
        if (_mState == GameStates::SETUP_CHARACTERS && player.IsJoined() && !player.IsPlaying()) {
            Manager().RequestPlayingStatusChange(player, true);
        }
        CheckPlayers();
    }));
    _pendingPrizeTables.clear();
    // The highscores object does no threading of its own choice: it hands its work to the mode's
    // StartThread, together with what to run on completion.
    _highscores = std::make_unique<RaceHighscores>(
        manager.AirConClient(), [this](std::function<void()> work, std::function<void()> onComplete) {
            StartThread(std::move(work), std::move(onComplete));
        });
    _highscores->onOtherAnswer = [this](const nlohmann::json& highscores) { OnHighscoresAnswer(highscores); };
    // The limits need both catalogues; without them the highscores object is left with none set.
    if (manager.Services().characters && manager.Services().boards) {
        _highscores->SetLookLimits(GhostLookLimits::Of(manager.Characters(), manager.Boards()));
    }
    _ghosts.clear();
}

void TrackRaceMode::EndGameMode() {
    // The listeners capture this, so dropping the subscriptions keeps the manager's events from
    // reaching a mode that has ended.
    _subs.clear();
    _raceSubs.clear();
}

// ---------------------------------------------------------------- states

void TrackRaceMode::EnterSetupCharacters() {
    GameManager& manager = Manager();
    manager.Services().loadingCover->ShowAtOnce();
    Notify(GameStates::SETUP_CHARACTERS);
    // Players are joined once the lobby scene is there, and the cover lifts after that, so the
    // lobby is first seen with its players in place.
    manager.LoadSceneAssetSilent(ResolveScene(_race.lobbySceneAsset), [this] {
        AutojoinPlayers();
        Manager().Services().loadingCover->FadeOut();
    });
}

void TrackRaceMode::BeginLoad() {
    // Commands stay off until LoadTrack's wait is over; ContinueCommand would otherwise start the
    // intro on a track that is not there yet.
    SetCanUseCommands(false);
    _newRecords.clear();
    // Everything kept from the previous race goes before the new one loads, or its ghosts and
    // records would turn up in this one's results.
    _ghosts.clear();
    _backupGhostsWithPlayingIndex = {};
    _unshownBoards->Clear();
}

void TrackRaceMode::RequestOnlineGhosts(const MapDataConfig& track) {
    if (!_highscores) {
        return;
    }
    engine::Random* random = Manager().Services().random;
    // Without a random source the seed is a fixed 0, and the request is still made.
    const uint64_t seed = random ? random->Bits() : 0;
    _highscores->RequestGhosts(track, PlayingUids(), _race.maxDownloadedGhostsCount, _slots, seed);
}

void TrackRaceMode::LoadTrack() {
    // The backup ghosts are read at once (small files of the data folder); the online
    // ones join as the service answers; only the track is waited for.
    _pendingLoads = 1;
    DelayedCall(c_loadAnnounceDelay, [this] {
        Notify(GameStates::LOAD);
        const MapDataConfig* map = GetCurrentMapData();
        Manager().LoadSceneAsset(map ? ResolveScene(map->sceneAsset) : std::string{},
                                 [this] { --_pendingLoads; });
        WaitForCondition(
            [this] { return _pendingLoads <= 0; },
            [this] {
                GameManager& game = Manager();
                SetCanUseCommands(true);
                // With a master player the mode stays in LOAD and the refreshed controller offers
                // the next step, which arrives as ContinueCommand. With no master nobody could
                // give that command, so the intro starts by itself.
                if (AirPlayer* master = game.FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); })) {
                    master->RefreshControllerView();
                } else {
                    SetGameState(GameStates::INTRO);
                }
                game.PlayUISound(UiSound::MapScroll);
            });
    });
}

void TrackRaceMode::EnterInit() {
    // An intro that ran to its end, or never existed, has nothing left to hide. After a skip the
    // timeline's object is still active, so it is switched off once the cover has closed, and the
    // race is set up in the same callback.
    if (!_introSkipped) {
        InitAction();
        return;
    }
    ILoadingCover& cover = *Manager().Services().loadingCover;
    cover.FadeIn([this] {
        if (engine::GameObject* intro = _introObject.Get()) {
            intro->SetActive(false);
        }
        _introObject = nullptr;
        Manager().Services().loadingCover->FadeOut();
        InitAction();
    });
}

void TrackRaceMode::InitAction() {
    // The cover's fade takes time, and the mode may have left INIT meanwhile; the race must not be
    // started then.
    if (_mState != GameStates::INIT) {
        return;
    }
    OnCutsceneCameraChange.Raise(nullptr);
    _podium.FindOnTrack();
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        if (engine::Component* rider = player->PlayerController();
            rider && _riders && _riders->enableCameras) {
            _riders->enableCameras(*rider);
        }
    }
    SpawnRaceGhosts();
    StartStandings();
    StartRace();
    // The current state is passed rather than INIT, so if the calls above moved the mode on, that
    // is what gets announced.
    Notify(_mState);
}

void TrackRaceMode::EnterGame() {
    Notify(GameStates::GAME);
    // The zero point of GetPlayTime, set before any rider is released.
    _gameStartTime = Now();
    if (_race.saveHighscores) {
        std::vector<engine::Component*> riders;
        for (AirPlayer* player : Manager().FindAirPlayers()) {
            riders.push_back(player->PlayerController());
        }
        // Recording begins before movement is enabled, so a rider's first moves are part of it.
        RaceHighscores::StartRecording(riders);
    }
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        engine::Component* rider = player->PlayerController();
        if (!rider) {
            continue;
        }
        if (_riders && _riders->setMovementEnabled) {
            _riders->setMovementEnabled(*rider, true);
        }
        OnRiderReleased(*player);
    }
    // Ghosts start in the same call that releases the players, which keeps both on the same clock.
    for (GhostController* ghost : Ghosts()) {
        ghost->PlayGhostData();
    }
}

void TrackRaceMode::EnterEnd() {
    SetCanUseCommands(false);
    // Completes the standings with each rider's time first, because the placements asked for
    // below, the scores and the boards rest on them.
    _standings.Complete([this](const engine::Component& rider) { return GetPlayerTime(&rider); });
    for (GhostController* ghost : Ghosts()) {
        ghost->StopPlayback();
        const int placement = GetPlayerPlacement(ghost);
        _podium.SendToPodium(*ghost, placement, {});
        // The list comes from _ghosts itself, so FindGhost finds an entry. Ghosts that finished
        // earlier pass through here too and are reported with their final placement.
        OnGhostPlaybackEnd.Raise(*ghost, placement, FindGhost(ghost)->duration);
    }
    ScoreRace();
    OnRaceResults.Raise(CollectResults());
    // The boards are made now, while the cover comes and goes (the screen shows them
    // after endWaitForLeaderboards): the mode's own at once, the online ones as the
    // service answers the requests sent once every store of this race was confirmed.
    BuildEndBoards();
    if (const MapDataConfig* map = GetCurrentMapData(); map && _highscores) {
        _highscores->RequestBoards(
            *map, PlayingUids(),
            {_race.countryLeaderboard, _race.globalLeaderboard, _race.friendsLeaderboard});
    }
    // A chain of waits: the last results stay on view, the cover closes, END is announced as it
    // opens again, and after a further delay the boards appear. Commands come back at the very
    // end, so the results cannot be continued past before they are shown, and the controllers are
    // refreshed after that to match.
    DelayedCall(_race.endWaitForTheLastResults, [this] {
        // The closing camera over the podium has the screen from END on.
        PodiumSteps::FollowCamerasOff(Manager());
        Manager().Services().loadingCover->FadeIn([this] {
            Manager().Services().loadingCover->FadeOut();
            Notify(GameStates::END);
            DelayedCall(_race.endWaitForLeaderboards, [this] {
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

void TrackRaceMode::EnterPrizes(bool silent) {
    SetCanUseCommands(false);
    Notify(GameStates::PRIZES);
    GameManager& manager = Manager();
    manager.Services().loadingCover->ShowAtOnce();
    auto onLoaded = [this] {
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
        // The ceremony needs both the anchor and a PrizeCutscene on its object; if either is
        // missing, the mode is selected again at once.
        engine::Transform* anchor = TrackAnchors::Find("PrizeCutscene");
        auto* cutscene = anchor ? anchor->GetGameObject().GetComponent<PrizeCutscene>() : nullptr;
        if (cutscene) {
            if (_riders) {
                cutscene->showRider = _riders->spawnShowRider;
            }
            cutscene->StartPrizesSequence(selectAgain);
        } else {
            selectAgain();
        }
    };
    const std::string scene = ResolveScene(_race.prizesSceneAsset);
    // The two calls differ in how the scene is loaded; what follows the loading is the same.
    if (silent) {
        manager.LoadSceneAssetSilent(scene, onLoaded);
    } else {
        manager.LoadSceneAsset(scene, onLoaded);
    }
}

// ---------------------------------------------------------------- commands

bool TrackRaceMode::ContinueCommand(AirPlayer* player) {
    switch (_mState) {
        case GameStates::LOAD:
            // Refused while the track is still loading. Once BeginLoad's lock is lifted, the
            // command is what takes the mode from LOAD to INTRO.
            if (!CanUseCommands()) {
                return false;
            }
            SetGameState(GameStates::INTRO);
            return true;
        case GameStates::END:
            return ContinueAfterRace(player);
        case GameStates::PRIZES:
            // The ceremony answers for itself through this handler; with no player or no handler
            // set, the command counts as not taken.
            return player && OnPrizeScreenPlayerContinueCommand &&
                   OnPrizeScreenPlayerContinueCommand(*player);
        default:
            return false;
    }
}

// One player with pending prizes is enough to send everybody to the ceremony. Otherwise the boards
// fade out and the base mode decides what comes next.
bool TrackRaceMode::ContinueAfterRace(AirPlayer* player) {
    const std::vector<AirPlayer*> players = Manager().FindAirPlayers();
    if (std::any_of(players.begin(), players.end(),
                    [this](const AirPlayer* p) { return HasPrizesPending(*p); })) {
        SetGameState(GameStates::PRIZES);
        return true;
    }
    Scoreboards().FadeOut();
    return GameMode::ContinueCommand(player);
}

bool TrackRaceMode::AbandonCommand(AirPlayer* player) {
    if (_mState == GameStates::GAME) {
        return GameMode::AbandonCommand(player);
    }
    if (_mState == GameStates::SETUP_CHARACTERS) {
        GameManager& manager = Manager();
        // Leaving the lobby takes the playing status from those who joined but leaves them joined,
        // then returns to the mode's own setup state, such as the track selection.
        for (AirPlayer* joined : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsJoined(); })) {
            manager.RequestPlayingStatusChange(*joined, false);
        }
        SetGameState(SetupState());
        return true;
    }
    return false;
}

bool TrackRaceMode::AttemptLateJoin(AirPlayer& player) {
    engine::Component* rider = player.PlayerController();
    // Joining late means taking over a rider that already stands on the track; a player without
    // one, or a race before INIT or after GAME, is turned down.
    if ((_mState != GameStates::INIT && _mState != GameStates::GAME) || !rider) {
        return false;
    }
    // A rider already counted as Seated is left as it is; the others are allowed to move at once,
    // even during INIT.
    if (_riders && _riders->setMovementEnabled && !_riders->Seated(*rider)) {
        _riders->setMovementEnabled(*rider, true);
    }
    player.SetIsPlayingState(true);
    player.SetIsJoinedState(true);
    return true;
}

// ---------------------------------------------------------------- prizes

bool TrackRaceMode::HasPrizesPending(const AirPlayer& player) const {
    const auto it = _pendingPrizeTables.find(&player);
    // An entry with an empty list counts as nothing pending, which is what GetPrizes leaves behind
    // after exhausting it.
    return it != _pendingPrizeTables.end() && !it->second.empty();
}

std::vector<const IUnlockable*> TrackRaceMode::GetPrizes(const AirPlayer& player, bool exhaustPrizesToo) {
    const auto it = _pendingPrizeTables.find(&player);
    if (it == _pendingPrizeTables.end()) {
        return {};
    }
    // Copied before the stored list is cleared, so the caller still gets the prizes. With
    // exhaustPrizesToo a second call returns an empty list, and HasPrizesPending no longer holds
    // the player back from continuing.
    std::vector<const IUnlockable*> prizes = it->second;
    if (exhaustPrizesToo) {
        it->second.clear();
    }
    return prizes;
}

engine::Component* TrackRaceMode::SpawnLobbyRider(engine::Transform& at, int character, int color,
                                                  int board) {
    return _riders && _riders->spawnShowRider ? _riders->spawnShowRider(at, character, color, board)
                                              : nullptr;
}

}  // namespace game
