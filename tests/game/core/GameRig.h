#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controller/simulated/SimulatedService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameModeConfig.h"
#include "game/core/ModeCapabilities.h"

namespace game::testing {

// Sounds played, in order.
class RecordingSound final : public ISoundOutput {
  public:
    void SetSilent(bool silent) override { this->silent = silent; }
    void PlayUISound(UiSound sound) override { played.push_back(sound); }
    void PlayMainMenuMusic() override { ++menuMusic; }
    bool silent = false;
    std::vector<UiSound> played;
    int menuMusic = 0;
};

// A cover that comes and goes at once, counting its fades.
class CountingCover final : public ILoadingCover {
  public:
    void ShowAtOnce() override { covered = true; }
    // Calls back before it returns, so whoever waits for the cover goes on within the same call.
    // covered is set first so that the callback already sees the screen as covered; an empty
    // function is skipped, as calling it would throw.
    void FadeIn(std::function<void()> whenCovered) override {
        ++fadeIns;
        covered = true;
        if (whenCovered) {
            whenCovered();
        }
    }
    void FadeOut() override { covered = false; }
    bool covered = false;
    int fadeIns = 0;
};

// A small mode: enters its first state, seats players in the lobby, checks the
// players on every change and counts down on INIT, like the racing modes do.
class TestMode : public GameMode, public IModeWithLateJoin {
  public:
    explicit TestMode(GameStates first) : _first(first) {}
    GameStates GameState() const override { return _state; }
    // The state is stored before the event is raised, so a listener that asks GameState() gets the
    // new one. The work of the state, seating or the countdown, starts only after the listeners
    // have heard of it.
    void SetGameState(GameStates state) override {
        _state = state;
        // Entering any state lifts a pause, so a state does not begin with the game standing
        // still.
        Manager().SetGameIsPaused(false);
        onGameStateChange.Raise(state);
        if (state == GameStates::SETUP_CHARACTERS) {
            AutojoinPlayers();
        } else if (state == GameStates::INIT) {
            StartRace();
        }
    }
    // The subscriptions come before the first state, so a player change caused by entering that
    // state is already checked.
    void StartGameMode() override {
        auto check = [this](AirPlayer&) { CheckPlayers(); };
        _subs.push_back(Manager().OnJoinedChange.Subscribe(check));
        _subs.push_back(Manager().OnIsPlayingChange.Subscribe(check));
        _subs.push_back(Manager().OnReadyChange.Subscribe(check));
        SetGameState(_first);
    }
    // Dropping the subscriptions stops the player checks, whose handlers hold a pointer to this
    // mode.
    void EndGameMode() override {
        _subs.clear();
        ++ended;
    }
    float GetPlayTime() const override { return 0.0f; }
    const MapDataConfig* GetCurrentMapData() const override { return nullptr; }
    // Accepts whoever asks and only counts, so a test can tell whether the manager passed the
    // request on.
    bool AttemptLateJoin(AirPlayer&) override {
        ++lateJoins;
        return true;
    }
    int lateJoins = 0;
    int ended = 0;

  private:
    GameStates _first;
    GameStates _state = GameStates::NONE;
    std::vector<engine::Subscription> _subs;
};

// A mode with a track carousel and a skippable intro.
class MapTestMode : public TestMode, public IModeWithMapSelection, public IModeWithCutscenes {
  public:
    MapTestMode() : TestMode(GameStates::SETUP_MAP) {}
    int RequestMapChange(AirPlayer&, int direction) override {
        // Adding 3 keeps the sum from going negative for a step of -1: from map 0 it gives (0 - 1
        // + 3) % 3 = 2, and from map 2 a step of +1 gives 0.
        _map = (_map + direction + 3) % 3;
        return _map;
    }
    int CurrentlySelectedMapIdx() const override { return _map; }
    void SetCurrentlySelectedMapIdx(int index) override { _map = index; }
    // Goes straight on to the character lobby, where TestMode starts seating players. It does not
    // look at who confirms.
    bool ConfirmMapSelection(AirPlayer&) override {
        SetGameState(GameStates::SETUP_CHARACTERS);
        return true;
    }
    const SelectableMapsConfig& MapsConfig() const override { return _maps; }
    // The intro counts as running at all times and a skip always succeeds. Only the number of
    // active skip commands is real state here.
    bool CutsceneIsRunning() const override { return true; }
    bool SkipCurrentCutscene() override { return true; }
    int SkipCommandsActive() const override { return _skips; }
    void SetSkipCommandsActive(int count) override { _skips = count; }
    float SkipCommandDuration() const override { return 1.0f; }
    float SkipCommandProgressRatio() const override { return 0.0f; }

  private:
    SelectableMapsConfig _maps;
    int _map = 0;
    int _skips = 0;
};

class MapTestModeConfig : public GameModeConfig {
  public:
    MapTestModeConfig() : GameModeConfig("map_mode") {}
    // Makes a new mode on every call, so a mode started again begins on map 0 with no skips.
    std::unique_ptr<GameMode> CreateGameMode() const override { return std::make_unique<MapTestMode>(); }
};

class TestModeConfig : public GameModeConfig {
  public:
    TestModeConfig(std::string name, GameStates first) : GameModeConfig(std::move(name)), _first(first) {}
    std::unique_ptr<GameMode> CreateGameMode() const override { return std::make_unique<TestMode>(_first); }

  private:
    GameStates _first;
};

// characters × colours free characters and a number of free boards.
inline SelectableCharactersConfig MakeCharacters(int characters, int colours) {
    SelectableCharactersConfig config;
    config.characters.resize(static_cast<size_t>(characters));
    for (int i = 0; i < characters; ++i) {
        auto& character = config.characters[static_cast<size_t>(i)];
        character.characterName = "Rider " + std::to_string(i);
        character.characterSkins.resize(static_cast<size_t>(colours));
    }
    return config;
}

inline SelectableBoardsConfig MakeBoards(int count) {
    SelectableBoardsConfig config;
    config.boards.resize(static_cast<size_t>(count));
    return config;
}

inline GameManagerSettings RigSettings() {
    GameManagerSettings settings;
    settings.homeScene = "Home";
    // Of these names the mode menu has controls for the single race and the cup only, so a test of
    // the rig's menu sees those two.
    settings.gameModeConfigs = {
        std::make_shared<TestModeConfig>("single_race_mode", GameStates::SETUP_CHARACTERS),
        std::make_shared<TestModeConfig>("cup_mode", GameStates::SETUP_CAMPAIGN),
        std::make_shared<GameModeConfig>("broken_mode"),  // makes no mode
        std::make_shared<MapTestModeConfig>(),
    };
    SplitScreenConfig two;
    // Seat 0 gets the upper half and seat 1 the lower, as y counts from the bottom. The layouts
    // for other rider counts are left unset, and tests of missing layouts rely on that.
    two.splitRects = {{0, {0.0f, 0.5f, 1.0f, 0.5f}}, {1, {0.0f, 0.0f, 1.0f, 0.5f}}};
    settings.twoPlayerSplitConfig = two;
    return settings;
}

// A headless game: a runtime, the simulated service with in-memory storage and a
// game manager on a surviving object. Frames are 1/60 s.
class GameRig {
  public:
    // `scoreboards`: where the modes make their result boards (none: each mode keeps its own).
    explicit GameRig(GameManagerSettings settings = RigSettings(), bool translationsReady = true,
                     IScoreboards* scoreboards = nullptr)
        : _translationsReady(std::make_shared<bool>(translationsReady)) {
        runtime.Scenes().RegisterScene("Home", [](engine::Scene&) {});
        runtime.Scenes().RegisterScene("Track", [](engine::Scene&) {});
        // Phone events are handed out here and nowhere else in the rig, so a press has no effect
        // before the next tick. With dispatch set to false they stay queued in the service.
        _poll = runtime.OnPollEvents.Subscribe([this] {
            if (dispatch) {
                service.DispatchPendingEvents();
            }
        });
        GameServices services;
        // The manager is given pointers to the rig's own members, so a test can still edit
        // characters or boards after construction.
        services.sound = &sound;
        services.loadingCover = &cover;
        services.characters = &characters;
        services.boards = &boards;
        services.scoreboards = scoreboards;
        // The callback shares ownership of the flag instead of pointing at the rig, and
        // SetTranslationsReady changes the same value later.
        std::shared_ptr<bool> ready = _translationsReady;
        services.localizationReady = [ready] { return *ready; };
        auto& object = runtime.Scenes().ActiveScene().CreateObject("GameManager");
        // The scene object owns the manager; this pointer only refers to it.
        manager = object.AddComponent<GameManager>(std::move(settings), service, services);
        // Subscribed once the manager exists, so states raised while it is being added are not in
        // the record.
        _stateSub = manager->OnGameStateChange.Subscribe([this](GameStates s) { states.push_back(s); });
    }

    void SetTranslationsReady(bool ready) { *_translationsReady = ready; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
    }
    // The added 0.5 rounds to the nearest frame: 0.45 s gives 27 frames and 1.05 s gives 63.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Boots to the title.
    void BootToTitle() { Frames(10); }
    // Expects the connection to succeed and returns the device id. Let a frame pass before asking
    // for the player, as the join is handled at a poll.
    int Account(const std::string& nickname, int index) {
        return *service.ConnectAccount(nickname, controller::SimulatedService::BotToken(index));
    }
    // Press and release are queued together and handled in the same frame, so this is a short tap
    // and never a held button.
    void Tap(int device, const std::string& element) {
        service.Press(device, element);
        service.Release(device, element);
        Frames(1);
    }
    // Boots, connects `devices` account phones and selects the mode (the single
    // race lobby by default).
    std::vector<int> OpenLobby(int devices, const std::string& mode = "single_race_mode") {
        BootToTitle();
        std::vector<int> ids;
        for (int i = 0; i < devices; ++i) {
            ids.push_back(Account("P" + std::to_string(i), i));
        }
        // The phones must have joined before the mode is selected, so that the lobby finds them on
        // entry. The ids come back in connecting order, with nobody seated yet.
        Frames(2);
        manager->SetGameState(GameStates::SETUP_MODE);
        manager->SelectMode(nullptr, mode);
        return ids;
    }
    // One seated phone, in a race state.
    int OneRiderIn(GameStates state) {
        const int device = OpenLobby(1).front();
        // The first seat is given after half a second, so one second is enough for one rider.
        Seconds(1);
        manager->SetGameState(state);
        return device;
    }
    // The device must already have joined: the lookup result is dereferenced without a check.
    AirPlayer& Player(int device) { return *manager->FindByDeviceId(device); }
    GameMode* Mode() const { return GameManager::Mode(); }

    // Declared ahead of the runtime and so destroyed after it, since the manager living in the
    // runtime was given this service.
    controller::SimulatedService service;
    engine::Runtime runtime;
    RecordingSound sound;
    CountingCover cover;
    SelectableCharactersConfig characters = MakeCharacters(3, 3);
    SelectableBoardsConfig boards = MakeBoards(4);
    GameManager* manager = nullptr;
    // Grows for the whole life of the rig. Clear it to look only at what follows.
    std::vector<GameStates> states;
    bool dispatch = true;

  private:
    std::shared_ptr<bool> _translationsReady;
    engine::Subscription _poll;
    engine::Subscription _stateSub;
};

}  // namespace game::testing
