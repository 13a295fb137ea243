#include "game/core/GameManager.h"

#include <algorithm>
#include <utility>

#include "controller/client/AirConClient.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameContext.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/LocalizationManager.h"

namespace game {

namespace {

GameManager* s_game = nullptr;

class SilentSound final : public ISoundOutput {
  public:
    void SetSilent(bool /*silent*/) override {}
    void PlayUISound(UiSound /*sound*/) override {}
    void PlayMainMenuMusic() override {}
};

constexpr float c_loadProgressSmoothTime = 0.6f;
constexpr double c_loadCompleteWait = 0.06;
// Bounds a search for an available catalogue item whatever the list holds.
constexpr int c_maxSelectionSteps = 4096;

}  // namespace

GameManager::GameManager(GameManagerSettings settings, controller::AirConClient& airCon,
                         GameServices services)
    : _settings(std::move(settings)), _airCon(airCon), _services(std::move(services)) {
    if (!_services.sound) {
        _ownSound = std::make_unique<SilentSound>();
        _services.sound = _ownSound.get();
    }
    if (!_services.loadingCover) {
        _ownCover = std::make_unique<InstantLoadingCover>();
        _services.loadingCover = _ownCover.get();
    }
    if (!_services.characters) {
        _ownCharacters = std::make_unique<SelectableCharactersConfig>();
        _ownCharacters->characters.resize(1);
        _ownCharacters->characters[0].characterSkins.resize(1);
        _services.characters = _ownCharacters.get();
    }
    if (!_services.boards) {
        _ownBoards = std::make_unique<SelectableBoardsConfig>();
        _ownBoards->boards.resize(1);
        _services.boards = _ownBoards.get();
    }
    _pauseExitTimeLeft = _settings.pauseExitHoldTime;
    s_game = this;
}

GameManager::~GameManager() {
    if (s_game == this) {
        s_game = nullptr;
    }
}

GameManager* GameManager::Game() {
    return s_game;
}

GameMode* GameManager::Mode() {
    return s_game ? s_game->_mode.get() : nullptr;
}

GameManager* GameManager::Of(const engine::Component& component) {
    return GameContext::Of(component);
}

GameMode* GameManager::ModeOf(const engine::Component& component) {
    const GameManager* game = GameContext::Of(component);
    return game ? game->RunningMode() : nullptr;
}

controller::AirConClient* GameManager::AirCon() {
    return s_game ? &s_game->_airCon : nullptr;
}

LocalizationManager* GameManager::Localization() {
    return s_game ? s_game->GetComponent<LocalizationManager>() : nullptr;
}

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
    s_game = this;
    GameContext::Register(GetRuntime(), *this);
    // Silent until the service is ready; done here rather than at the first frame so
    // a ready event delivered before that frame is not undone.
    _services.sound->SetSilent(true);
    _airConSubs.push_back(_airCon.OnMessage.Subscribe(
        [this](int from, const nlohmann::json& data) { AirConOnMessage(from, data); }));
    _airConSubs.push_back(_airCon.OnConnect.Subscribe([this](int id) { AirConOnConnect(id); }));
    _airConSubs.push_back(_airCon.OnDisconnect.Subscribe([this](int id) { AirConOnDisconnect(id); }));
    _airConSubs.push_back(_airCon.OnGameEnd.Subscribe([this] { AirConOnGameEnd(); }));
    _airConSubs.push_back(
        _airCon.OnReady.Subscribe([this](const std::string& code) { AirConOnReady(code); }));
    _airConSubs.push_back(
        _airCon.OnWebViewSizeChanged.Subscribe([this](int height) { AirConOnWebViewSizeChanged(height); }));
    _airConSubs.push_back(_airCon.OnAdShow.Subscribe([this] { AirConOnAdShow(); }));
    _airConSubs.push_back(_airCon.OnAdComplete.Subscribe([this](bool shown) { AirConOnAdComplete(shown); }));
    GetGameObject().DontDestroyOnLoad();
    SetGameState(GameStates::BOOT);
}

void GameManager::Start() {
    // The sound manager halves the music while the game is paused.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sound->ListensToPause()) {
        sound->ListenToPause(OnPauseChanged);
    }
}

void GameManager::OnDestroy() {
    _airConSubs.clear();
    _modeStateSub.Reset();
    _mode.reset();
    _endedModes.clear();
    GameContext::Unregister(GetRuntime(), *this);
    if (s_game == this) {
        s_game = nullptr;
    }
}

void GameManager::LateUpdate(float dt) {
    _endedModes.clear();
    if (_mode) {
        const float hold = _settings.pauseExitHoldTime;
        if (PauseExitCommandActive()) {
            if (_pauseExitTimeLeft > 0.0f) {
                _pauseExitTimeLeft -= GetClock().UnscaledDeltaTime();
            }
            _pauseExitModeProgress = hold > 0.0f ? std::clamp(_pauseExitTimeLeft / hold, 0.0f, 1.0f) : 0.0f;
            if (_pauseExitTimeLeft <= 0.0f) {
                _mode->AbandonCommand(FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); }));
            }
        } else {
            _pauseExitTimeLeft = hold;
            _pauseExitModeProgress = 1.0f;
        }
    }
    OnUpdate.Raise(dt);
}

// ---------------------------------------------------------------- state

GameStates GameManager::GameState() const {
    return _mode ? _mode->GameState() : _gState;
}

void GameManager::SetGameState(GameStates state) {
    if (state != GameStates::RESET && state != GameStates::SETUP_MODE && _mode) {
        _gState = state;
        _mode->SetGameState(state);
        return;
    }
    if (state == _gState) {
        return;
    }
    _gState = state;
    EnterManagerState(state);
}

void GameManager::EnterManagerState(GameStates state) {
    switch (state) {
        case GameStates::BOOT:
            OnGameStateChange.Raise(state);
            _services.loadingCover->ShowAtOnce();
            StartRoutine(WaitForInitReadyRoutine([this] { SetGameState(GameStates::RESET); }));
            break;
        case GameStates::START:
            _firstStart = false;
            OnGameStateChange.Raise(state);
            break;
        case GameStates::RESET:
            EndCurrentMode();
            _loadingTrackProgress = 0.0f;
            OnGameStateChange.Raise(state);
            for (AirPlayer* player : FindAirPlayers()) {
                player->SetIsPlayingState(false);
                player->SetReadyFlag(false);
            }
            _services.loadingCover->FadeIn([this] { ReturnHome(); });
            break;
        case GameStates::SETUP_MODE:
            EndCurrentMode();
            StartPendingMode();
            if (!_mode) {
                OnGameStateChange.Raise(state);
            }
            _services.sound->PlayMainMenuMusic();
            break;
        default:
            break;
    }
}

void GameManager::ModeOnGameStateChanged(GameStates state) {
    if (!_mode) {
        return;
    }
    _gState = state;
    if (state == GameStates::LOAD) {
        _loadingTrackProgress = 0.0f;
    } else if (state == GameStates::GAME) {
        ++_raceCounter;
    }
    OnGameStateChange.Raise(state);
}

void GameManager::StartPendingMode() {
    if (!_pendingModeConfig) {
        return;
    }
    const std::shared_ptr<const GameModeConfig> config = _pendingModeConfig;
    if (config->gameModeName != _lastPlayingModeName) {
        _raceCounter = 0;
        _lastPlayingModeName = config->gameModeName;
    }
    std::unique_ptr<GameMode> mode = config->CreateGameMode();
    if (!mode) {
        // Never start what cannot be made: forget it so the mode menu shows.
        engine::Log::Error("Game mode could not be created: " + config->gameModeName);
        _pendingModeConfig.reset();
        return;
    }
    if (mode->ModeName().empty()) {
        mode->SetModeName(config->gameModeName);
    }
    _mode = std::move(mode);
    _modeStateSub = _mode->onGameStateChange.Subscribe([this](GameStates s) { ModeOnGameStateChanged(s); });
    _mode->StartGameMode();
    if (_mode) {
        OnModeChanged.Raise(*_mode);
    }
}

void GameManager::EndCurrentMode() {
    if (!_mode) {
        return;
    }
    _mode->EndGameMode();
    _modeStateSub.Reset();
    // Kept to the end of the frame: the mode may be the caller.
    _endedModes.push_back(std::move(_mode));
    StopAllRoutines();
    _pauseExitActive = false;
    _pauseExitModeProgress = 0.0f;
    _pauseExitTimeLeft = _settings.pauseExitHoldTime;
}

bool GameManager::SelectMode(AirPlayer* /*player*/, const std::string& modeName) {
    _pendingModeConfig.reset();
    if (!modeName.empty()) {
        for (const auto& config : _settings.gameModeConfigs) {
            if (config && config->gameModeName == modeName) {
                _pendingModeConfig = config;
                break;
            }
        }
    }
    if (GameState() == GameStates::SETUP_MODE) {
        StartPendingMode();
    } else if (GetRuntime().Scenes().ActiveSceneName() == _settings.homeScene) {
        SetGameState(GameStates::SETUP_MODE);
    } else {
        SetGameState(GameStates::RESET);
    }
    return true;
}

// ---------------------------------------------------------------- return home

void GameManager::ReturnHome() {
    SetGameIsPaused(false);
    _pauser = nullptr;
    // A game end while going home already starts over rather than loading twice.
    StopRoutine(_returnHome);
    _returnHome = StartRoutine(ReturnHomeRoutine());
}

engine::Routine GameManager::ReturnHomeRoutine() {
    engine::AsyncOperation load = GetRuntime().Scenes().LoadSceneAsync(_settings.homeScene);
    co_await load;
    if (load.Failed()) {
        engine::Log::Error("Home scene could not be loaded: " + _settings.homeScene);
    }
    if (_canPlayAdsNext) {
        ShowAd([this](bool /*shown*/) { FinishReturnHome(); });
    } else {
        FinishReturnHome();
    }
}

void GameManager::FinishReturnHome() {
    _services.sound->PlayMainMenuMusic();
    SetGameState(_firstStart ? GameStates::START : GameStates::SETUP_MODE);
    _services.loadingCover->FadeOut();
}

void GameManager::ShowAd(std::function<void(bool)> onComplete) {
    _onAdProcessComplete = std::move(onComplete);
    _airCon.ShowAd();
}

engine::Routine GameManager::WaitForInitReadyRoutine(std::function<void()> action) {
    StartPreloading(nullptr);
    co_await engine::WaitUntil([this] {
        if (_services.localizationReady) {
            return _services.localizationReady();
        }
        const LocalizationManager* localization = Localization();
        return localization && localization->IsReady();
    });
    co_await engine::WaitUntil([this] { return _bootCompleted; });
    action();
}

// ---------------------------------------------------------------- pause

bool GameManager::GameIsPaused() const {
    return _mode && _gameIsPaused;
}

void GameManager::SetGameIsPaused(bool paused) {
    if (paused == _gameIsPaused || (paused && !_mode)) {
        return;
    }
    _gameIsPaused = paused;
    GetClock().SetTimeScale(paused ? 0.0f : 1.0f);
    OnPauseChanged.Raise(paused);
    if (!paused) {
        _pauser = nullptr;
    }
}

void GameManager::PauseGame(AirPlayer* player, bool pause) {
    if (player && player->RaceCompleted()) {
        return;
    }
    _pauser = player;
    SetGameIsPaused(pause);
}

bool GameManager::PauseExitCommandActive() {
    if (!GameIsPaused()) {
        _pauseExitActive = false;
        return false;
    }
    return _pauseExitActive;
}

// ---------------------------------------------------------------- players

std::vector<AirPlayer*> GameManager::FindAirPlayers(const Predicate& predicate) const {
    std::vector<AirPlayer*> found;
    for (const auto& [id, player] : _joinedPlayersTable) {
        if (!predicate || predicate(*player)) {
            found.push_back(player);
        }
    }
    return found;
}

AirPlayer* GameManager::FindAirPlayer(const Predicate& predicate) const {
    for (const auto& [id, player] : _joinedPlayersTable) {
        if (!predicate || predicate(*player)) {
            return player;
        }
    }
    return nullptr;
}

int GameManager::GetPlayerCount(const Predicate& predicate) const {
    return static_cast<int>(FindAirPlayers(predicate).size());
}

AirPlayer* GameManager::FindByDeviceId(int deviceId) const {
    const auto it = _joinedPlayersTable.find(deviceId);
    return it == _joinedPlayersTable.end() ? nullptr : it->second;
}

int GameManager::GetFirstAvailablePlayerId() const {
    for (int seat = 0; seat < c_maxPlayersCount; ++seat) {
        if (!FindAirPlayer([seat](const AirPlayer& p) { return p.PlayerId() == seat; })) {
            return seat;
        }
    }
    return -1;
}

bool GameManager::RequestPlayingStatusChange(AirPlayer& player, bool status) {
    const int playing = GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
    if (status && playing > c_maxPlayersCount - 1) {
        return false;
    }
    player.SetIsPlayingState(status);
    OnIsPlayingChange.Raise(player);
    return true;
}

bool GameManager::RequestReadyChange(AirPlayer& player, bool ready) {
    if (ready) {
        for (Selection which : {Selection::Character, Selection::Board, Selection::Color}) {
            const PersistentData& data = player.PersistentStorage();
            const int current = which == Selection::Character ? data.SelectedCharacterIdx()
                                : which == Selection::Board   ? data.SelectedBoardIdx()
                                                              : data.SelectedColorIdx();
            const Check check = Validate(which, player, current, false);
            if (!check.available) {
                OnCustomizationReject.Raise(player, check.item,
                                            check.item ? check.item->UnlockMethod() : UnlockType::Loot);
                return false;
            }
        }
    }
    if (player.IsReady() == ready) {
        return true;
    }
    player.SetReadyFlag(ready);
    OnReadyChange.Raise(player);
    return true;
}

int GameManager::RequestCharacterChange(AirPlayer& player, int direction, bool noEvent,
                                        bool ignoreProgression) {
    return RequestSelectionChange(Selection::Character, player, direction, noEvent, ignoreProgression);
}

int GameManager::RequestColorChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression) {
    return RequestSelectionChange(Selection::Color, player, direction, noEvent, ignoreProgression);
}

int GameManager::RequestBoardChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression) {
    return RequestSelectionChange(Selection::Board, player, direction, noEvent, ignoreProgression);
}

GameManager::Check GameManager::Validate(Selection which, const AirPlayer& player, int input,
                                         bool anyPlayer) const {
    const PlayerUnlocks* who = anyPlayer ? nullptr : &player.PersistentStorage();
    const SelectableCharactersConfig& characters = *_services.characters;
    Check check;
    switch (which) {
        case Selection::Character:
            check.available = characters.ValidateCharacterIdx(input, check.index, who);
            if (check.index < characters.Size()) {
                check.item = &characters.Item(check.index);
            }
            break;
        case Selection::Board:
            check.available = _services.boards->ValidateBoardIdx(input, check.index, who);
            if (check.index < _services.boards->Size()) {
                check.item = &_services.boards->Item(check.index);
            }
            break;
        case Selection::Color: {
            // The colours of the selected character, whatever the stored index says.
            int character = 0;
            characters.ValidateCharacterIdx(player.PersistentStorage().SelectedCharacterIdx(), character,
                                            nullptr);
            if (character >= characters.Size()) {
                break;
            }
            const SelectableCharactersConfig::CharacterData& owner = characters.Item(character);
            check.available = owner.ValidateColorIdx(input, check.index, who);
            if (check.index < owner.Size()) {
                check.item = &owner.Item(check.index);
            }
            break;
        }
    }
    return check;
}

int GameManager::RequestSelectionChange(Selection which, AirPlayer& player, int direction, bool noEvent,
                                        bool ignoreProgression) {
    PersistentData& data = player.PersistentStorage();
    const int cur = which == Selection::Character ? data.SelectedCharacterIdx()
                    : which == Selection::Board   ? data.SelectedBoardIdx()
                                                  : data.SelectedColorIdx();
    const bool quiet =
        noEvent || GameState() != GameStates::SETUP_CHARACTERS || !(player.IsJoined() && player.IsPlaying());
    int input = cur + direction;
    int result = cur;
    if (ignoreProgression) {
        result = Validate(which, player, input, true).index;
    } else {
        // Compared wrapped, so a stored index out of range cannot keep the search going.
        const int curWrapped = Validate(which, player, cur, true).index;
        for (int step = 0; step < c_maxSelectionSteps; ++step) {
            const Check check = Validate(which, player, input, false);
            if (check.available) {
                result = check.index;
                break;
            }
            if (direction != 0 && check.index == curWrapped) {
                break;
            }
            direction = direction < 0 ? -1 : 1;
            input += direction;
        }
    }
    switch (which) {
        case Selection::Character:
            data.SetSelectedCharacterIdx(result);
            if (result != cur) {
                data.SetSelectedColorIdx(0);
            }
            break;
        case Selection::Board:
            data.SetSelectedBoardIdx(result);
            break;
        case Selection::Color:
            data.SetSelectedColorIdx(result);
            break;
    }
    if (result != cur && !quiet) {
        engine::Event<AirPlayer&>& changed = which == Selection::Character ? OnCharacterChange
                                             : which == Selection::Board   ? OnBoardChange
                                                                           : OnChrColorChange;
        changed.Raise(player);
    }
    return result;
}

// ---------------------------------------------------------------- layouts

const SplitScreenConfig* GameManager::GetSplitConfig(int pCount) const {
    const std::optional<SplitScreenConfig>* layouts[] = {
        &_settings.onePlayerSplitConfig, &_settings.twoPlayerSplitConfig, &_settings.threePlayerSplitConfig,
        &_settings.fourPlayerSplitConfig};
    if (pCount >= 1 && pCount <= c_maxPlayersCount && layouts[pCount - 1]->has_value()) {
        return &layouts[pCount - 1]->value();
    }
    engine::Log::Error("Split screen config not found for player count: " + std::to_string(pCount));
    return nullptr;
}

SplitScreenConfig::RectHolder GameManager::GetCurrentRectConfig(int playingIdx, int pCount) const {
    if (const SplitScreenConfig* config = GetSplitConfig(pCount)) {
        return config->GetRect(playingIdx);
    }
    return SplitScreenConfig::RectHolder{};
}

engine::ViewportRect GameManager::AdjustForOverlay(const SplitScreenConfig::RectHolder& holder) const {
    return holder.GetAdjustedRect(static_cast<float>(_airCon.GetWebViewHeight()),
                                  static_cast<float>(_settings.screenHeightPixels));
}

// ---------------------------------------------------------------- preloading, scenes, sounds

bool GameManager::IsPreloaded() const {
    return _bootCompleted && _services.characters->IsPreloaded() && _services.boards->IsPreloaded();
}

void GameManager::StartPreloading(Completion onComplete) {
    if (!_services.characters->IsPreloaded()) {
        _services.characters->StartPreloading(nullptr);
    }
    if (!_services.boards->IsPreloaded()) {
        _services.boards->StartPreloading(nullptr);
    }
    if (onComplete) {
        onComplete(*this);
    }
}

void GameManager::LoadSceneAsset(const std::string& sceneName, std::function<void()> onComplete) {
    StartRoutine(LoadSceneRoutine(sceneName, std::move(onComplete)));
}

void GameManager::LoadSceneAssetSilent(const std::string& sceneName, std::function<void()> onComplete) {
    StartRoutine(LoadSceneRoutineSilent(sceneName, std::move(onComplete)));
}

engine::Routine GameManager::LoadSceneRoutine(std::string sceneName, std::function<void()> onComplete) {
    _loadingTrackProgress = 0.0f;
    co_await engine::NextFrame();
    engine::AsyncOperation load = GetRuntime().Scenes().LoadSceneAsync(sceneName);
    const float minimum = _settings.minimumLoadSceneTime;
    float wait = minimum;
    float velocity = 0.0f;
    while (wait > 0.0f || !load.IsDone() || !IsPreloaded()) {
        const float shown = minimum > 0.0f ? 1.0f - wait / minimum : 1.0f;
        const float target = std::min(load.Progress(), shown);
        const float dt = GetClock().UnscaledDeltaTime();
        _loadingTrackProgress = engine::MathOps::SmoothDamp(_loadingTrackProgress, target, velocity,
                                                            c_loadProgressSmoothTime, dt);
        wait -= dt;
        co_await engine::NextFrame();
    }
    _loadingTrackProgress = 1.0f;
    co_await engine::WaitForSeconds(c_loadCompleteWait);
    if (onComplete) {
        onComplete();
    }
}

engine::Routine GameManager::LoadSceneRoutineSilent(std::string sceneName, std::function<void()> onComplete) {
    engine::AsyncOperation load = GetRuntime().Scenes().LoadSceneAsync(sceneName);
    co_await load;
    co_await engine::WaitUntil([this] { return IsPreloaded(); });
    if (onComplete) {
        onComplete();
    }
}

void GameManager::PlayUISound(UiSound sound) const {
    _services.sound->PlayUISound(sound);
}

// ---------------------------------------------------------------- controller service events

void GameManager::AirConOnReady(const std::string& code) {
    _services.sound->SetSilent(false);
    engine::Log::Warning("[AirCon] Ready: " + code);
    _bootCompleted = true;
}

void GameManager::AirConOnGameEnd() {
    _services.sound->SetSilent(true);
    engine::Log::Warning("[AirCon] Game End");
    _canPlayAdsNext = false;
    _pendingModeConfig.reset();
    _firstStart = true;
    _gState = GameStates::NONE;
    SetGameState(GameStates::RESET);
}

void GameManager::AirConOnConnect(int deviceId) {
    const std::string uuid = _airCon.GetUuid(deviceId);
    const std::string nickname = _airCon.GetNickname(deviceId);
    AirPlayer* player = nullptr;
    if (uuid.empty()) {
        _records.push_back(std::make_unique<AirPlayer>(*this, deviceId, nickname, uuid));
        player = _records.back().get();
        engine::Log::Info("[AirCon] Connect (Guest): " + nickname);
    } else if (auto cached = _cachedPlayersTable.find(uuid); cached != _cachedPlayersTable.end()) {
        player = cached->second;
        // The same account on a new device: the old device no longer speaks for it.
        if (player->IsJoined()) {
            _joinedPlayersTable.erase(player->DeviceId());
        }
        player->MoveToDevice(deviceId);
        if (auto* lateJoin = dynamic_cast<IModeWithLateJoin*>(_mode.get());
            lateJoin && lateJoin->AttemptLateJoin(*player)) {
            engine::Log::Info("[AirCon] Late joined");
        }
        engine::Log::Info("[AirCon] Reconnected: " + player->Nickname());
    } else {
        _records.push_back(std::make_unique<AirPlayer>(*this, deviceId, nickname, uuid));
        player = _records.back().get();
        _cachedPlayersTable[uuid] = player;
        engine::Log::Info("[AirCon] Connect: " + nickname);
    }
    _joinedPlayersTable[deviceId] = player;
    player->SetIsJoinedState(true);
    OnJoinedChange.Raise(*player);
}

void GameManager::AirConOnDisconnect(int deviceId) {
    AirPlayer* player = FindByDeviceId(deviceId);
    if (!player) {
        return;
    }
    if (player == _pauser) {
        SetGameIsPaused(false);
    }
    player->SetIsJoinedState(false);
    _joinedPlayersTable.erase(deviceId);
    OnJoinedChange.Raise(*player);
    if (_cachedPlayersTable.contains(player->Uuid())) {
        engine::Log::Info("[AirCon] Disconnected: " + player->Nickname());
    }
}

void GameManager::AirConOnMessage(int from, const nlohmann::json& data) {
    if (!_bootCompleted || !data.is_object()) {
        return;
    }
    const auto element = data.find("element");
    const auto inner = data.find("data");
    if (element == data.end() || !element->is_string() || inner == data.end() || !inner->is_object()) {
        return;
    }
    const auto pressed = inner->find("pressed");
    if (pressed == inner->end() || !pressed->is_boolean()) {
        return;
    }
    AirPlayer* player = FindByDeviceId(from);
    if (!player) {
        engine::Log::Error("Player id: " + std::to_string(from) + " not registered!");
        return;
    }
    if (player->IsJoined()) {
        player->HandleInputMessage(element->get<std::string>(), pressed->get<bool>(), *pressed);
    }
}

void GameManager::AirConOnWebViewSizeChanged(int /*height*/) {
    if (!_services.setRiderScreenRect) {
        return;
    }
    const std::vector<AirPlayer*> riders =
        FindAirPlayers([](const AirPlayer& p) { return p.IsReady() && p.PlayerController(); });
    const int count = static_cast<int>(riders.size());
    for (int i = 0; i < count; ++i) {
        _services.setRiderScreenRect(*riders[static_cast<size_t>(i)],
                                     AdjustForOverlay(GetCurrentRectConfig(i, count)));
    }
}

void GameManager::AirConOnAdShow() {
    _services.sound->SetSilent(true);
}

void GameManager::AirConOnAdComplete(bool adWasShown) {
    std::function<void(bool)> onComplete = std::move(_onAdProcessComplete);
    _onAdProcessComplete = nullptr;
    if (onComplete) {
        onComplete(adWasShown);
    }
    _services.sound->SetSilent(false);
}

}  // namespace game
