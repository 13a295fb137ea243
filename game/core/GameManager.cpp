/*
 * Runs the outer states of the game and leaves the rest to the running mode. SetGameState forwards
 * a state to the mode, except RESET and SETUP_MODE, which the manager handles itself because both
 * end the mode. BOOT leads to RESET, which covers the screen and loads the home scene; then comes
 * START until it has been shown once, and SETUP_MODE afterwards, where the mode in
 * _pendingModeConfig is started. State changes made by the mode return through
 * ModeOnGameStateChanged and are raised again on OnGameStateChange, so listeners need one event
 * for both sources.
 */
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
#include "game/core/GameAnalytics.h"
#include "game/core/GameContext.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/LocalizationManager.h"

namespace game {

namespace {

// The manager built or woken last, used by the static accessors. A manager that goes away clears
// it just when it still points to itself, so a newer one stays reachable.
GameManager* s_game = nullptr;

// Fills in when no sound service is given, so callers can use the pointer without a null check.
class SilentSound final : public ISoundOutput {
  public:
    void SetSilent(bool /*silent*/) override {}
    void PlayUISound(UiSound /*sound*/) override {}
    void PlayMainMenuMusic() override {}
};

constexpr float c_loadProgressSmoothTime = 0.6f;
constexpr double c_loadCompleteWait = 0.06;

}  // namespace

GameManager::GameManager(GameManagerSettings settings, controller::AirConClient& airCon,
                         GameServices services)
    : _settings(std::move(settings)),
      _airCon(airCon),
      _services(std::move(services)),
      _modeMenu([this](std::string_view name) {
          // Reads the settings at the time of the call and skips null configs, so the menu learns
          // whether a mode name has a config behind it.
          for (const auto& config : _settings.gameModeConfigs) {
              if (config && config->gameModeName == name) {
                  return true;
              }
          }
          return false;
      }) {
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
        // One character with one skin is the smallest set in which index 0 is valid.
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
    // Repeats the check in OnDestroy because the constructor already sets the pointer, before
    // Awake has run.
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
    _airConSubs.push_back(
        _airCon.OnControl.Subscribe([this](int from, const std::string& control, bool pressed) {
            AirConOnControl(from, control, pressed);
        }));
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
    // Comes last because BOOT raises the state event and starts the boot routine; by now the
    // controller events are connected.
    SetGameState(GameStates::BOOT);
}

void GameManager::Start() {
    if (GameAnalytics* analytics = GetGameObject().GetComponent<GameAnalytics>()) {
        analytics->Init();
    }
    // The sound manager halves the music while the game is paused.
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sound->ListensToPause()) {
        sound->ListenToPause(OnPauseChanged);
    }
}

void GameManager::OnDestroy() {
    // Subscriptions go before the mode, so no controller or mode event reaches a manager that is
    // half torn down.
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
    // Frees the modes ended since the last LateUpdate. This comes before the exit countdown
    // because AbandonCommand may end the current mode from inside its own call; that mode then
    // lives until the next frame.
    _endedModes.clear();
    if (_mode) {
        const float hold = _settings.pauseExitHoldTime;
        if (PauseExitCommandActive()) {
            if (_pauseExitTimeLeft > 0.0f) {
                // Unscaled time, since the exit is held while the game is paused and scaled time
                // stands still.
                _pauseExitTimeLeft -= GetClock().UnscaledDeltaTime();
            }
            // The share of the hold still to go: with a hold of 2 seconds and 0.5 left it is 0.25.
            // A hold time of 0 skips the division and abandons the mode in the same frame.
            _pauseExitModeProgress = hold > 0.0f ? std::clamp(_pauseExitTimeLeft / hold, 0.0f, 1.0f) : 0.0f;
            if (_pauseExitTimeLeft <= 0.0f) {
                // The mode may be gone after this call, so nothing further down may use _mode
                // without a new test. The player passed is null when no master is found.
                _mode->AbandonCommand(FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); }));
            }
        } else {
            // Letting go or unpausing refills the countdown, so partial holds do not add up.
            _pauseExitTimeLeft = hold;
            _pauseExitModeProgress = 1.0f;
        }
    }
    // Raised with or without a mode, because joined players send their messages and update their
    // data from it.
    OnUpdate.Raise(dt);
}

// ---------------------------------------------------------------- state

GameStates GameManager::GameState() const {
    // While a mode runs its own state is the answer, and _gState follows it through
    // ModeOnGameStateChanged.
    return _mode ? _mode->GameState() : _gState;
}

void GameManager::SetGameState(GameStates state) {
    if (state != GameStates::RESET && state != GameStates::SETUP_MODE && _mode) {
        _gState = state;
        _mode->SetGameState(state);
        return;
    }
    // Asking for the current state does nothing, so a second RESET on the way home does not start
    // the trip again.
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
            // The mode goes first: while it exists GameState() answers with the mode's state, and
            // listeners of the event below would not see RESET.
            EndCurrentMode();
            _loadingTrackProgress = 0.0f;
            OnGameStateChange.Raise(state);
            for (AirPlayer* player : FindAirPlayers()) {
                player->SetIsPlayingState(false);
                player->SetReadyFlag(false);
            }
            // The scene is changed from the fade's completion, so the swap happens behind the
            // cover.
            _services.loadingCover->FadeIn([this] { ReturnHome(); });
            break;
        case GameStates::SETUP_MODE:
            EndCurrentMode();
            // A chosen mode starts at once and reports its own states. SETUP_MODE is announced
            // just when none started, which is what brings up the mode menu.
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
        // Counts races begun in a row under one mode name; StartPendingMode sets it back to 0 when
        // the name changes.
        ++_raceCounter;
    }
    OnGameStateChange.Raise(state);
}

// With nothing pending no mode starts. After a good start the config stays pending, so entering
// SETUP_MODE again starts the same mode until SelectMode changes the choice.
void GameManager::StartPendingMode() {
    if (!_pendingModeConfig) {
        return;
    }
    // A copy of the shared pointer keeps the config alive if _pendingModeConfig is reset during
    // this call.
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
    // Manager and subscription must be in place before StartGameMode, since the mode may use the
    // one and raise its first state through the other during that call.
    _mode->_manager = this;
    _modeStateSub = _mode->onGameStateChange.Subscribe([this](GameStates s) { ModeOnGameStateChanged(s); });
    _mode->StartGameMode();
    // Tested again because the mode may already have ended itself inside StartGameMode.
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
    // Stops scene loads begun for this mode, whose completions would otherwise arrive after its
    // end. Going home is not affected: its routine starts later, when no mode is left.
    StopAllRoutines();
    _pauseExitActive = false;
    _pauseExitModeProgress = 0.0f;
    _pauseExitTimeLeft = _settings.pauseExitHoldTime;
}

// An unknown name acts like an empty one: nothing is pending and the way leads to the mode menu.
// On the menu the choice starts directly; elsewhere in the home scene SETUP_MODE starts it without
// a load; from another scene RESET goes home first, and the pending choice survives the trip.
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
    // The mode has ended, so GameIsPaused() already says no, but the flag and the time scale of 0
    // can remain from the pause. This restores both.
    SetGameIsPaused(false);
    _pauser = nullptr;
    // A game end while going home already starts over rather than loading twice.
    StopRoutine(_returnHome);
    _returnHome = StartRoutine(ReturnHomeRoutine());
}

engine::Routine GameManager::ReturnHomeRoutine() {
    engine::AsyncOperation load = GetRuntime().Scenes().LoadSceneAsync(_settings.homeScene);
    co_await load;
    // A failed load is logged and the sequence goes on, so the cover is still lifted.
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
    // Lifted after the state change, so the title, menu or started mode is set up before the
    // picture shows.
    _services.loadingCover->FadeOut();
}

void GameManager::ShowAd(std::function<void(bool)> onComplete) {
    _onAdProcessComplete = std::move(onComplete);
    _airCon.ShowAd();
}

engine::Routine GameManager::WaitForInitReadyRoutine(std::function<void()> action) {
    StartPreloading(nullptr);
    co_await engine::WaitUntil([this] {
        // A readiness check supplied with the services takes the place of the localization
        // component. With neither, boot keeps waiting here.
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
    // Cleared after the event, so listeners can still ask who paused; a new pause finds the slot
    // empty.
    if (!paused) {
        _pauser = nullptr;
    }
}

void GameManager::PauseGame(AirPlayer* player, bool pause) {
    // A player who has finished can neither pause nor unpause. A null player passes, for a pause
    // that belongs to nobody.
    if (player && player->RaceCompleted()) {
        return;
    }
    // Set before the pause is raised, because players choose their page during that event and
    // compare themselves with the pauser.
    _pauser = player;
    SetGameIsPaused(pause);
}

bool GameManager::PauseExitCommandActive() {
    if (!GameIsPaused()) {
        // Drops a held exit once the pause is over, so it does not carry into the next pause.
        _pauseExitActive = false;
        return false;
    }
    return _pauseExitActive;
}

// ---------------------------------------------------------------- layouts

const SplitScreenConfig* GameManager::GetSplitConfig(int pCount) const {
    // Ordered by player count, so 3 players read index 2. c_maxPlayersCount must not exceed the
    // four entries, as it is the upper bound of the index.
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

// onComplete runs as soon as loading has been started, not when it has finished; callers who need
// the end wait for IsPreloaded().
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

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first co_await.
engine::Routine GameManager::LoadSceneRoutine(std::string sceneName, std::function<void()> onComplete) {
    _loadingTrackProgress = 0.0f;
    co_await engine::NextFrame();
    engine::AsyncOperation load = GetRuntime().Scenes().LoadSceneAsync(sceneName);
    const float minimum = _settings.minimumLoadSceneTime;
    float wait = minimum;
    float velocity = 0.0f;
    // Three things must hold before the loop ends: the minimum time has passed, the scene is
    // loaded, and characters, boards and boot are ready.
    while (wait > 0.0f || !load.IsDone() || !IsPreloaded()) {
        const float shown = minimum > 0.0f ? 1.0f - wait / minimum : 1.0f;
        // The slower of the two drives the bar. With a minimum of 4 seconds and 1 left, time alone
        // would show 0.75; a load at 0.5 holds the target at 0.5.
        const float target = std::min(load.Progress(), shown);
        const float dt = GetClock().UnscaledDeltaTime();
        _loadingTrackProgress = engine::MathOps::SmoothDamp(_loadingTrackProgress, target, velocity,
                                                            c_loadProgressSmoothTime, dt);
        wait -= dt;
        co_await engine::NextFrame();
    }
    // The smoothed value trails its target, so it is set to full here and shown briefly before
    // onComplete moves on.
    _loadingTrackProgress = 1.0f;
    co_await engine::WaitForSeconds(c_loadCompleteWait);
    if (onComplete) {
        onComplete();
    }
}

// Leaves the loading progress alone and has no minimum time, but still waits for the preloads
// before calling back.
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

}  // namespace game
