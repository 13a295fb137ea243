#include "game/race/SingleRaceMode.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Timeline.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/MapManager.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/PrizeCutscene.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceTrackObjects.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizationManager.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"
#include "game/services/TextFormat.h"

namespace game {

namespace {

constexpr float c_loadAnnounceDelay = 2.0f;
constexpr float c_introCameraDelay = 0.1f;
constexpr std::string_view c_trackScenePrefix = "Tracks/";

// The named anchor of the loaded track, or null.
engine::Transform* FindAnchor(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    if (!anchors || !anchors->TryGetTransfom(name, found)) {
        return nullptr;
    }
    return found;
}

// Where the standings measure from when an anchor is missing: the anchors' own place.
engine::Vec3 AnchorOrCollection(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    if (!anchors) {
        return engine::Vec3{0.0f};
    }
    anchors->TryGetTransfom(name, found);
    return found ? found->Position() : anchors->GetTransform().Position();
}

std::string SpawnPointName(int slot) {
    return FormatText(GameManager::c_playerSpawnFormat, {std::to_string(slot)});
}

// Boards kept without a result screen hold at most this many rows (the online
// boards ask for ten entries).
constexpr int c_maxBoardRows = 10;

std::string TranslateKey(std::string_view key, std::string_view fallback) {
    return LocalizedText::LocalizeString(std::string(key), std::string(fallback));
}

LeaderboardTables UnshownTables() {
    LeaderboardTables tables(std::vector<LeaderboardPanel>{}, engine::Color::White(), &TranslateKey);
    tables.SetMaxEntriesCount(c_maxBoardRows);
    return tables;
}

}  // namespace

SingleRaceMode::SingleRaceMode(const SingleRaceGameModeConfig& params)
    : _params(params), _unshownBoards(std::make_unique<UnshownScoreboards>(UnshownTables())) {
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
    engine::SceneManager& scenes = Manager().GetRuntime().Scenes();
    if (scenes.HasScene(asset)) {
        return asset;
    }
    if (asset.starts_with(c_trackScenePrefix) && _params.data) {
        const std::string id = asset.substr(c_trackScenePrefix.size());
        if (!scenes.HasScene(id)) {
            RegisterRaceTrackScene(scenes, *_params.data, id);
        }
        return id;
    }
    engine::Log::Warning("Scene '" + asset + "' has no contents yet; an empty scene stands in");
    scenes.RegisterScene(asset, [](engine::Scene&) {});
    return asset;
}

// ---------------------------------------------------------------- life

void SingleRaceMode::StartGameMode() {
    GameManager& manager = Manager();
    auto check = [this](AirPlayer&) { CheckPlayers(); };
    _subs.push_back(manager.OnReadyChange.Subscribe(check));
    _subs.push_back(manager.OnIsPlayingChange.Subscribe(check));
    _subs.push_back(manager.OnJoinedChange.Subscribe([this](AirPlayer& player) {
        if (_mState == GameStates::SETUP_CHARACTERS && player.IsJoined() && !player.IsPlaying()) {
            Manager().RequestPlayingStatusChange(player, true);
        }
        CheckPlayers();
    }));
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
    GameManager& manager = Manager();
    manager.Services().loadingCover->ShowAtOnce();
    Notify(GameStates::SETUP_CHARACTERS);
    manager.LoadSceneAssetSilent(ResolveScene(Params().lobbySceneAsset), [this] {
        AutojoinPlayers();
        Manager().Services().loadingCover->FadeOut();
    });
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
        WaitForCondition(
            [this] { return _pendingLoads <= 0; },
            [this] {
                GameManager& game = Manager();
                SetCanUseCommands(true);
                if (AirPlayer* master = game.FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); })) {
                    master->RefreshControllerView();
                } else {
                    SetGameState(GameStates::INTRO);
                }
                game.PlayUISound(UiSound::MapScroll);
            });
    });
}

void SingleRaceMode::EnterIntro() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PrepareMusicPlaylist();
        sound->PlayMusicClipFromPlaylist();
    }
    _introSkipped = false;
    Notify(GameStates::INTRO);
    CheckPlayers();
    if (_mState != GameStates::INTRO) {
        return;  // nobody left to race
    }
    if (!MapManager::Instance()) {
        engine::Log::Error("No map manager present int the scene");
        return;
    }
    GameManager& manager = Manager();
    engine::Random* random = manager.Services().random;
    int spawned = 0;
    for (AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        std::vector<int>& places = _slots.availablePlayerSlots;
        if (places.empty()) {
            break;
        }
        const int pick = random ? random->Range(0, static_cast<int>(places.size())) : 0;
        const int slot = places[static_cast<size_t>(pick)];
        places.erase(places.begin() + pick);
        std::erase(_slots.availablePlayerIdsForGhosts, player->PlayerId());
        engine::Transform* spawnPoint = FindAnchor(SpawnPointName(slot));
        const RaceRiderHooks* riders = _params.riders.get();
        if (!spawnPoint || !riders || !riders->spawn) {
            continue;
        }
        if (engine::Component* rider = riders->spawn(*player, *spawnPoint, spawned)) {
            ++spawned;
            if (riders->setRecordingStartSlot) {
                riders->setRecordingStartSlot(*rider, slot);
            }
        }
    }
    SpawnPendingOnlineGhosts();
    if (engine::Transform* intro = FindAnchor("IntroTimeline")) {
        SetupIntroAnimation(intro->GetGameObject());
    } else {
        SetGameState(GameStates::INIT);
    }
}

void SingleRaceMode::SetupIntroAnimation(engine::GameObject& intro) {
    engine::Ref<engine::GameObject> introRef(&intro);
    DelayedCall(c_introCameraDelay, [this, introRef] {
        if (engine::GameObject* object = introRef.Get(); object && _introAnimRunning) {
            OnCutsceneCameraChange.Raise(object);
        }
    });
    _cutsceneStartTime = Manager().GetClock().RealTime();
    _introAnimRunning = true;
    _introObject = &intro;
    intro.SetActive(true);
    if (auto* timeline = intro.GetComponent<engine::Timeline>()) {
        // Cheer markers: the players with seats 1, 3, 2, 0 cheer in turn.
        static constexpr int c_cheerSeats[4] = {1, 3, 2, 0};
        _raceSubs.push_back(timeline->OnMarker.Subscribe([this](std::string_view name) {
            if (name == "introEnd") {
                SkipIntro(true);
                return;
            }
            for (int i = 0; i < 4; ++i) {
                if (name != "Cheer_" + std::to_string(i)) {
                    continue;
                }
                const int seat = c_cheerSeats[i];
                AirPlayer* player = Manager().FindAirPlayer(
                    [seat](const AirPlayer& p) { return p.IsPlaying() && p.PlayerId() == seat; });
                const RaceRiderHooks* riders = _params.riders.get();
                if (player && player->PlayerController() && riders && riders->cheer) {
                    riders->cheer(*player->PlayerController());
                }
            }
        }));
        timeline->Play();
    }
    RunRoutine(SkipIntroRoutine());
}

engine::Routine SingleRaceMode::SkipIntroRoutine() {
    _skipTime = 0.0f;
    while (CutsceneIsRunning()) {
        co_await engine::NextFrame{};
        if (!CutsceneIsRunning()) {
            break;
        }
        if (_skipCommandsActive > 0) {
            _skipTime += Manager().GetClock().UnscaledDeltaTime();
        } else {
            _skipTime = 0.0f;
        }
        if (_skipTime >= Params().introSkipHoldDuration) {
            if (SkipCurrentCutscene()) {
                Manager().PlayUISound(UiSound::GlobalSubmit);
            }
            break;
        }
    }
}

float SingleRaceMode::SkipCommandDuration() const {
    return Params().introSkipHoldDuration;
}

float SingleRaceMode::SkipCommandProgressRatio() const {
    return std::clamp(_skipTime / Params().introSkipHoldDuration, 0.0f, 1.0f);
}

bool SingleRaceMode::SkipIntro(bool automatic) {
    if (!_introAnimRunning) {
        return false;
    }
    _introSkipped = !automatic;
    _introAnimRunning = false;
    _raceSubs.clear();  // the intro's marker listeners
    if (automatic) {
        if (engine::GameObject* intro = _introObject.Get()) {
            intro->SetActive(false);
        }
        _introObject = nullptr;
        OnCutsceneEnded.Raise();
    } else {
        OnCutsceneSkipped.Raise(static_cast<float>(Manager().GetClock().RealTime() - _cutsceneStartTime));
    }
    SetGameState(GameStates::INIT);
    return true;
}

void SingleRaceMode::EnterInit() {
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

void SingleRaceMode::InitAction() {
    if (_mState != GameStates::INIT) {
        return;
    }
    OnCutsceneCameraChange.Raise(nullptr);
    const RaceRiderHooks* riders = _params.riders.get();
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        if (engine::Component* rider = player->PlayerController(); rider && riders && riders->enableCameras) {
            riders->enableCameras(*rider);
        }
    }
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
        OnGhostPlaybackEnd.Raise(*ghost, GetPlayerPlacement(ghost), FindGhost(ghost)->duration);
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
        engine::Transform* anchor = FindAnchor("PrizeCutscene");
        auto* cutscene = anchor ? anchor->GetGameObject().GetComponent<PrizeCutscene>() : nullptr;
        if (cutscene) {
            cutscene->StartPrizesSequence(selectAgain);
        } else {
            selectAgain();
        }
    });
}

// ---------------------------------------------------------------- standings

void SingleRaceMode::StartStandings() {
    _raceSubs.clear();
    RunRoutine(StandingsRoutine());
}

engine::Routine SingleRaceMode::StandingsRoutine() {
    co_await engine::NextFrame{};
    _standings.Begin(AnchorOrCollection("FinishLine"), AnchorOrCollection(SpawnPointName(0)));
    co_await engine::WaitUntil([this] { return _mState == GameStates::GAME; });
    for (GhostController* ghost : Ghosts()) {
        _standings.Add(*ghost);
    }
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        engine::Component* rider = player->PlayerController();
        if (!rider) {
            continue;
        }
        _standings.Add(*rider);
        engine::Ref<engine::Component> riderRef(rider);
        _raceSubs.push_back(player->RaceData().OnLapStarted.Subscribe([this, riderRef, player](float) {
            _standings.SetLaps(riderRef.Get(), player->RaceData().GetLapsCount());
        }));
    }
    const RaceRiderHooks* riders = _params.riders.get();
    auto seated = [riders](const engine::Component& rider) { return riders && riders->Seated(rider); };
    while (_mState == GameStates::GAME) {
        _standings.Step(seated);
        co_await engine::NextFrame{};
    }
}

std::vector<std::string> SingleRaceMode::PlayingUids() const {
    std::vector<std::string> uids;
    for (const AirPlayer* player :
         Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        if (!player->IsGuest()) {
            uids.push_back(player->Uuid());
        }
    }
    return uids;
}

AirPlayer* SingleRaceMode::FindPlayerOf(const engine::Component* rider) const {
    if (!rider) {
        return nullptr;
    }
    return Manager().FindAirPlayer([rider](const AirPlayer& p) { return p.PlayerController() == rider; });
}

int SingleRaceMode::GetPlayerPlacement(const engine::Component* rider) const {
    if (_mState == GameStates::END) {
        return _standings.FinishedPlacement(rider);
    }
    return _standings.Ranking(rider);
}

float SingleRaceMode::GetPlayerProgress(const engine::Component* rider) const {
    return _standings.Progress(rider);
}

float SingleRaceMode::GetPlayerTime(const engine::Component* rider) const {
    if (const RaceGhost* ghost = FindGhost(rider)) {
        if (_mState == GameStates::GAME && ghost->rider.IsAlive()) {
            return static_cast<float>(ghost->rider->PlaybackTime());
        }
        return ghost->duration;
    }
    const AirPlayer* player = FindPlayerOf(rider);
    return player ? player->RaceData().GetTotalRaceTime(false) : 0.0f;
}

std::vector<engine::Component*> SingleRaceMode::GetPlayingControllers() const {
    std::vector<engine::Component*> riders;
    for (const auto& ref : _standings.Playing()) {
        if (engine::Component* rider = ref.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

// ---------------------------------------------------------------- finishing

bool SingleRaceMode::OnRaceCompleted(AirPlayer& player, bool& canContinue) {
    RaceData& race = player.RaceData();
    engine::Component* rider = player.PlayerController();
    if (race.GetLapsCount() + 1 < GetMaxLapCount()) {
        canContinue = true;
        onPlayerFinishedRace.Raise(player, false, GetPlayerPlacement(rider));
        return true;
    }
    race.StartNewLap();  // freezes the finished time
    canContinue = false;
    race.SetRaceCompleted(true);
    int placement = 0;
    if (rider) {
        _standings.SetLaps(rider, GetMaxLapCount());
        placement = _standings.AppendFinished(*rider);
    }
    const float time = race.GetTotalRaceTime(false);
    if (!IsBeginnersTrack()) {
        StoreRecordAndUnlocks(player, time);
    }
    if (const MapDataConfig* map = GetCurrentMapData(); map && Params().saveHighscores && _highscores) {
        _highscores->Finished(player, rider, time, Params().maxRaceTimeForValidation, *map);
    }
    onPlayerFinishedRace.Raise(player, true, placement);
    AirPlayer* finished = &player;
    GameManager* manager = &Manager();  // the call runs on the manager's routines
    DelayedCall(Params().endWaitFinishLine,
                [finished, manager] { manager->RequestReadyChange(*finished, false); });
    return true;
}

void SingleRaceMode::StoreRecordAndUnlocks(AirPlayer& player, float time) {
    const MapDataConfig* map = GetCurrentMapData();
    if (!map) {
        return;
    }
    PersistentData& data = player.PersistentStorage();
    const MapDataConfig* unlocks = nullptr;
    for (const auto& other : _params.maps.maps) {
        if (other->unlockData.otherMapTranslationId == map->mapTranslationId) {
            unlocks = other.get();
            break;
        }
    }
    const bool wasUnlocked = unlocks && unlocks->CheckIfUnlocked(&data);
    if (data.SetMapTimeRecord(map, time)) {
        _pendingPrizeTables[&player];
        _newRecords.push_back(player.Nickname());
        engine::Log::Info("New map record (" + std::to_string(time) + ") for " + player.Nickname());
    }
    if (unlocks && !wasUnlocked && unlocks->CheckIfUnlocked(&data)) {
        _pendingPrizeTables[&player].push_back(unlocks);
    }
}

RaceResults SingleRaceMode::CollectResults() const {
    RaceResults results;
    results.mode = ModeName();
    const MapDataConfig* map = GetCurrentMapData();
    results.track = map ? map->mapName : std::string{};
    results.laps = GetMaxLapCount();
    const auto& finished = _standings.Finished();
    // Placements count the whole field, ghosts too: the place the rider's screen showed.
    for (size_t i = 0; i < finished.size(); ++i) {
        const engine::Component* rider = finished[i].Get();
        if (const RaceGhost* ghost = FindGhost(rider)) {
            results.ghosts.push_back({ghost->nickname, ghost->online ? "online" : "backup", ghost->startPlace,
                                      ghost->duration, static_cast<int>(i) + 1});
            continue;
        }
        const AirPlayer* player = FindPlayerOf(rider);
        if (!rider || !player) {
            continue;
        }
        results.results.push_back({player->Nickname(), player->Uuid(), static_cast<int>(i) + 1,
                                   GetPlayerTime(rider),
                                   std::min(player->RaceData().GetLapsCount(), GetMaxLapCount()), false});
        // In finishing order, so the same race reports the same way every run.
        if (const auto won = _pendingPrizeTables.find(player); won != _pendingPrizeTables.end()) {
            for (const IUnlockable* prize : won->second) {
                results.unlocked.push_back(prize->UnlockKey());
            }
        }
    }
    results.records = _newRecords;
    return results;
}

// ---------------------------------------------------------------- ghosts

std::vector<GhostController*> SingleRaceMode::Ghosts() const {
    std::vector<GhostController*> riders;
    for (const RaceGhost& ghost : _ghosts) {
        if (GhostController* rider = ghost.rider.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

const SingleRaceMode::RaceGhost* SingleRaceMode::FindGhost(const engine::Component* rider) const {
    if (rider == nullptr) {
        return nullptr;
    }
    for (const RaceGhost& ghost : _ghosts) {
        if (ghost.rider.Get() == rider) {
            return &ghost;
        }
    }
    return nullptr;
}

void SingleRaceMode::LoadBackupGhosts(const MapDataConfig& map) {
    if (_params.data == nullptr) {
        return;
    }
    GameManager& manager = Manager();
    const bool catalogues = manager.Services().characters && manager.Services().boards;
    const GhostLookLimits limits =
        catalogues ? GhostLookLimits::Of(manager.Characters(), manager.Boards()) : GhostLookLimits{};
    _backupGhostsWithPlayingIndex =
        BackupGhosts::Load(*_params.data, map.mapName, map.version, catalogues ? &limits : nullptr);
    engine::Random* random = manager.Services().random;
    if (!catalogues || random == nullptr) {
        return;
    }
    for (const std::shared_ptr<GhostData>& recording : _backupGhostsWithPlayingIndex) {
        if (recording) {
            BackupGhosts::GiveRandomLook(*recording, manager.Characters(), manager.Boards(), *random);
        }
    }
}

void SingleRaceMode::OnOnlineGhostAccepted(OnlineGhost ghost) {
    _pendingOnlineGhosts.push_back(std::move(ghost));
    if (_mState == GameStates::INTRO) {
        SpawnPendingOnlineGhosts();
    }
}

void SingleRaceMode::SpawnPendingOnlineGhosts() {
    std::vector<OnlineGhost> pending = std::move(_pendingOnlineGhosts);
    _pendingOnlineGhosts.clear();
    for (const OnlineGhost& ghost : pending) {
        if (GhostController* rider = SpawnGhost(ghost.recording, ghost.startPlace, true)) {
            rider->SetVisibilityValue(1.0f);
            engine::Log::Info(ghost.SpawnedLogLine());
        }
    }
}

void SingleRaceMode::SpawnBackupGhosts() {
    for (const BackupGhosts::Placement& placement :
         BackupGhosts::Assign(_backupGhostsWithPlayingIndex, _slots)) {
        SpawnGhost(placement.recording, placement.startPlace, false);
    }
}

GhostController* SingleRaceMode::SpawnGhost(const std::shared_ptr<GhostData>& recording, int startPlace,
                                            bool online) {
    engine::Transform* spawnPoint = FindAnchor(SpawnPointName(startPlace));
    if (spawnPoint == nullptr) {
        engine::Log::Info("Spawn point not available for ghost ");
        return nullptr;
    }
    const RaceRiderHooks* riders = _params.riders.get();
    GhostController* ghost =
        riders && riders->spawnGhost ? riders->spawnGhost(recording, *spawnPoint) : nullptr;
    if (ghost == nullptr) {
        return nullptr;
    }
    const GhostData::Metadata& header = recording->RecordingMetadata();
    _ghosts.push_back(
        {engine::Ref<GhostController>(ghost), header.playerName, online, startPlace, header.duration});
    return ghost;
}

void SingleRaceMode::OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) {
    if (FindGhost(&ghost) == nullptr) {
        return;  // not one of this race's
    }
    const int laps = _standings.Laps(&ghost);
    if (isContinuing && laps + 1 < GetMaxLapCount()) {
        _standings.SetLaps(&ghost, laps + 1);
        return;
    }
    ghost.StopPlayback();
    const int placement = _standings.HasFinished(&ghost) ? _standings.FinishedPlacement(&ghost)
                                                         : _standings.AppendFinished(ghost);
    OnGhostPlaybackEnd.Raise(ghost, placement, FindGhost(&ghost)->duration);
    _standings.SetLaps(&ghost, laps + 1);
}

// ---------------------------------------------------------------- boards

IScoreboards& SingleRaceMode::Scoreboards() {
    if (IScoreboards* screen = Manager().Services().scoreboards) {
        return *screen;
    }
    return *_unshownBoards;
}

// What the boards need of the running game: the connected players' accounts and
// colours, the flags, the track's name as the title; every board made is announced.
BoardContext SingleRaceMode::MakeBoardContext() {
    const MapDataConfig* map = GetCurrentMapData();
    BoardContext context{Scoreboards(),
                         _boardRandom,
                         map ? map->LocalizedName() : std::string{},
                         &TranslateKey,
                         {},
                         {},
                         [this](const RankingSetupContainer& board) { OnBoardCreated.Raise(board); }};
    for (const AirPlayer* player : Manager().FindAirPlayers()) {
        context.players.push_back({player->Uuid(), player->Color()});
    }
    context.flagOf = [](const std::string& code) {
        std::string flag;
        if (const LocalizationManager* localization = LocalizationManager::Instance()) {
            localization->GetFlagFromCountryCode(code, flag);
        }
        return flag;
    };
    return context;
}

void SingleRaceMode::BuildLocalBoard() {
    std::vector<LocalBoardRider> riders;
    for (const auto& ref : _standings.Finished()) {
        engine::Component* rider = ref.Get();
        if (rider == nullptr) {
            continue;
        }
        LocalBoardRider row;
        row.controller = rider;
        row.placement = GetPlayerPlacement(rider);
        row.time = GetPlayerTime(rider);
        if (const RaceGhost* ghost = FindGhost(rider)) {
            const GhostData::Metadata& header = ghost->rider->Recording()->RecordingMetadata();
            row.ghost = true;
            row.name = ghost->nickname;
            if (const ColorsConfig* colors = Manager().Services().colors) {
                colors->TryGetColor(header.PlayerId, row.color);
            }
        } else if (const AirPlayer* player = FindPlayerOf(rider)) {
            row.name = player->Nickname();
            row.color = player->Color();
            row.newRecord = _pendingPrizeTables.contains(player);
        } else {
            row.playerFound = false;
        }
        riders.push_back(std::move(row));
    }
    BoardContext context = MakeBoardContext();
    SetupLocalTimeSortedLeaderboard(riders, Params().leaderboardPanelDisplayTime,
                                    Params().leaderboardPanelDisplayTimeExtra, context);
}

void SingleRaceMode::OnBoardsAnswer(const nlohmann::json& highscores) {
    if (_mState != GameStates::END) {
        return;
    }
    BoardContext context = MakeBoardContext();
    OnlineBoards::OnEndAnswer(highscores, context, Params().leaderboardPanelDisplayTime,
                              Params().leaderboardPanelDisplayTimeExtra);
}

bool SingleRaceMode::HasPrizesPending(const AirPlayer& player) const {
    const auto it = _pendingPrizeTables.find(&player);
    return it != _pendingPrizeTables.end() && !it->second.empty();
}

std::vector<const IUnlockable*> SingleRaceMode::GetPrizes(const AirPlayer& player, bool exhaustPrizesToo) {
    const auto it = _pendingPrizeTables.find(&player);
    if (it == _pendingPrizeTables.end()) {
        return {};
    }
    std::vector<const IUnlockable*> prizes = it->second;
    if (exhaustPrizesToo) {
        it->second.clear();
    }
    return prizes;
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
    engine::Component* rider = player.PlayerController();
    if ((_mState != GameStates::INIT && _mState != GameStates::GAME) || !rider) {
        return false;
    }
    const RaceRiderHooks* riders = _params.riders.get();
    if (riders && riders->setMovementEnabled && !riders->Seated(*rider)) {
        riders->setMovementEnabled(*rider, true);
    }
    player.SetIsPlayingState(true);
    player.SetIsJoinedState(true);
    return true;
}

}  // namespace game
