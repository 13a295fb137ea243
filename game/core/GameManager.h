#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/content/Unlockable.h"
#include "game/core/GameManagerSettings.h"
#include "game/core/GameStates.h"
#include "game/core/ModeMenu.h"
#include "game/core/SplitScreenConfig.h"
#include "game/core/seams/GameServices.h"

namespace controller {
class AirConClient;
}

namespace game {

class AirPlayer;
class GameMode;
class LocalizationManager;

// The one long-lived object of the game, on an object that survives scene loads.
// It holds the game state while no mode runs (and mirrors the mode's while one
// does), keeps the registry of devices and players, creates, starts and ends the
// running mode, loads scenes, pauses, turns the controller service's events into
// game actions, arbitrates the players' requests and raises the game-wide events.
class GameManager final : public engine::Component, public IPreloadable {
  public:
    using GameStates = game::GameStates;
    using Predicate = std::function<bool(const AirPlayer&)>;

    static constexpr int c_maxPlayersCount = 4;
    static constexpr const char* c_playerSpawnFormat = "SpawnPoint_{0}";

    // The client must outlive the manager.
    GameManager(GameManagerSettings settings, controller::AirConClient& airCon, GameServices services = {});
    ~GameManager() override;

    // --- single-instance access points (none while no manager lives); the roots listed in
    // docs/ARCHITECTURE.md use them, leaf components reach the game through their scene
    static GameManager* Game();
    static GameMode* Mode();
    // The game of the runtime a component lives in (GameContext): how leaf components
    // reach the game.
    static GameManager* Of(const engine::Component& component);
    // The running mode of that game; none between modes or without a game.
    static GameMode* ModeOf(const engine::Component& component);
    static controller::AirConClient* AirCon();
    // The translations on the manager's object; none while it has none.
    static LocalizationManager* Localization();

    // --- state
    GameStates GameState() const;
    void SetGameState(GameStates state);
    bool GameIsPaused() const;
    void SetGameIsPaused(bool paused);
    void PauseGame(AirPlayer* player, bool pause);
    AirPlayer* Pauser() const { return _pauser; }
    // Reading it while not paused clears it.
    bool PauseExitCommandActive();
    void SetPauseExitCommandActive(bool active) { _pauseExitActive = active; }
    // 1 while nobody holds the exit control, falling to 0 when the exit fires.
    float PauseExitModeProgress() const { return _pauseExitModeProgress; }
    float LoadingTrackProgress() const { return _loadingTrackProgress; }
    int RaceCounter() const { return _raceCounter; }
    const std::string& LastPlayingModeName() const { return _lastPlayingModeName; }
    const GameModeConfig* PendingModeConfig() const { return _pendingModeConfig.get(); }
    // The running mode; none between modes.
    GameMode* RunningMode() const { return _mode.get(); }
    const GameManagerSettings& Settings() const { return _settings; }
    // The mode menu's highlight (walked by keyboards and gamepads).
    ModeMenu& Menu() { return _modeMenu; }
    const ModeMenu& Menu() const { return _modeMenu; }
    const GameServices& Services() const { return _services; }
    controller::AirConClient& AirConClient() const { return _airCon; }
    const SelectableCharactersConfig& Characters() const { return *_services.characters; }
    const SelectableBoardsConfig& Boards() const { return *_services.boards; }

    // --- players
    std::vector<AirPlayer*> FindAirPlayers(const Predicate& predicate = {}) const;
    AirPlayer* FindAirPlayer(const Predicate& predicate) const;
    int GetPlayerCount(const Predicate& predicate = {}) const;
    AirPlayer* FindByDeviceId(int deviceId) const;
    // The smallest seat id 0..3 no playing player holds, or -1.
    int GetFirstAvailablePlayerId() const;
    int TotalPlayingPlayersCount() const { return _totalPlaying; }
    void ChangeTotalPlayingPlayersCount(int delta) { _totalPlaying += delta; }

    // --- layouts
    // The part of the screen a ready rider's seat gets: its seat id when the riders hold
    // seats 0..n-1, else its place among their seats (seats 0 and 2 of two riders take
    // the halves 0 and 1: a layout for n riders has rectangles for 0..n-1 only).
    int ScreenSlotOf(const AirPlayer& player) const;
    const SplitScreenConfig* GetSplitConfig(int pCount) const;
    SplitScreenConfig::RectHolder GetCurrentRectConfig(int playingIdx, int pCount) const;
    // A layout rectangle squeezed below the controller service's overlay.
    engine::ViewportRect AdjustForOverlay(const SplitScreenConfig::RectHolder& holder) const;

    // --- preloading of the catalogues
    // True once the service is ready and both catalogues are preloaded.
    bool IsPreloaded() const override;
    // Starts the catalogues' preloading (once) and reports at once.
    void StartPreloading(Completion onComplete) override;

    // --- requests
    bool SelectMode(AirPlayer* player, const std::string& modeName);
    bool RequestPlayingStatusChange(AirPlayer& player, bool status);
    bool RequestReadyChange(AirPlayer& player, bool ready);
    int RequestCharacterChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression);
    int RequestColorChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression);
    int RequestBoardChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression);
    void PlayAdsOnNextReset(bool play) { _canPlayAdsNext = play; }
    bool CanPlayAdsNext() const { return _canPlayAdsNext; }

    // Scene loads replacing the current scene. Normal: with progress, at least
    // minimumLoadSceneTime. Silent: no progress, no minimum time.
    void LoadSceneAsset(const std::string& sceneName, std::function<void()> onComplete);
    void LoadSceneAssetSilent(const std::string& sceneName, std::function<void()> onComplete);

    void PlayUISound(UiSound sound) const;

    // --- game-wide events
    engine::Event<GameStates> OnGameStateChange;
    engine::Event<AirPlayer&> OnIsPlayingChange;
    engine::Event<AirPlayer&> OnJoinedChange;
    engine::Event<bool> OnPauseChanged;
    engine::Event<GameMode&> OnModeChanged;
    engine::Event<AirPlayer&> OnCharacterChange;
    engine::Event<AirPlayer&> OnChrColorChange;
    engine::Event<AirPlayer&> OnBoardChange;
    engine::Event<AirPlayer&> OnReadyChange;
    // The player, the refused item (none when the catalogue has no item object) and its unlock type.
    engine::Event<AirPlayer&, const IUnlockable*, UnlockType> OnCustomizationReject;
    engine::Event<float> OnUpdate;

    // --- component lifecycle
    void Awake() override;
    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    enum class Selection { Character, Color, Board };

    void EnterManagerState(GameStates state);
    void StartPendingMode();
    void EndCurrentMode();
    void ReturnHome();
    void FinishReturnHome();
    void ShowAd(std::function<void(bool)> onComplete);
    int RequestSelectionChange(Selection which, AirPlayer& player, int direction, bool noEvent,
                               bool ignoreProgression);
    struct Check {
        int index = 0;
        bool available = false;
        const IUnlockable* item = nullptr;
    };
    // The input wrapped into the list's range and whether that item is usable by
    // the player (by anyone when anyPlayer).
    Check Validate(Selection which, const AirPlayer& player, int input, bool anyPlayer) const;

    void ModeOnGameStateChanged(GameStates state);
    void AirConOnReady(const std::string& code);
    void AirConOnConnect(int deviceId);
    void AirConOnDisconnect(int deviceId);
    void AirConOnControl(int from, const std::string& control, bool pressed);
    void AirConOnGameEnd();
    void AirConOnWebViewSizeChanged(int height);
    void AirConOnAdShow();
    void AirConOnAdComplete(bool adWasShown);

    engine::Routine WaitForInitReadyRoutine(std::function<void()> action);
    engine::Routine LoadSceneRoutine(std::string sceneName, std::function<void()> onComplete);
    engine::Routine LoadSceneRoutineSilent(std::string sceneName, std::function<void()> onComplete);
    engine::Routine ReturnHomeRoutine();

    GameManagerSettings _settings;
    controller::AirConClient& _airCon;
    GameServices _services;
    ModeMenu _modeMenu;
    // Stand-ins for services that were not given.
    std::unique_ptr<ISoundOutput> _ownSound;
    std::unique_ptr<ILoadingCover> _ownCover;
    std::unique_ptr<SelectableCharactersConfig> _ownCharacters;
    std::unique_ptr<SelectableBoardsConfig> _ownBoards;

    std::vector<std::unique_ptr<AirPlayer>> _records;  // every record made this run
    std::map<std::string, AirPlayer*> _cachedPlayersTable;
    std::map<int, AirPlayer*> _joinedPlayersTable;
    std::unique_ptr<GameMode> _mode;
    std::vector<std::unique_ptr<GameMode>> _endedModes;  // dropped at the end of the frame
    engine::Subscription _modeStateSub;
    std::vector<engine::Subscription> _airConSubs;

    std::shared_ptr<const GameModeConfig> _pendingModeConfig;
    int _raceCounter = 1;
    std::string _lastPlayingModeName;
    float _pauseExitModeProgress = 0.0f;
    AirPlayer* _pauser = nullptr;
    float _loadingTrackProgress = 0.0f;
    bool _canPlayAdsNext = false;
    GameStates _gState = GameStates::NONE;
    bool _bootCompleted = false;
    bool _gameIsPaused = false;
    bool _firstStart = true;
    bool _pauseExitActive = false;
    float _pauseExitTimeLeft = 0.0f;
    std::function<void(bool)> _onAdProcessComplete;
    engine::RoutineHandle _returnHome;
    int _totalPlaying = 0;
};

}  // namespace game
