#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/GameStates.h"

namespace engine {
class Component;
}

namespace game {

class AirPlayer;
class GameManager;
class MapDataConfig;
struct WorkerThread;

// The rules object of one kind of play. The manager creates it from its
// configuration, starts it, relays its states and ends it; a mode is never reused.
// Every routine of a mode runs on the game manager, so ending the mode stops them.
class GameMode {
  public:
    GameMode() = default;
    virtual ~GameMode() = default;
    GameMode(const GameMode&) = delete;
    GameMode& operator=(const GameMode&) = delete;

    // --- the mode's state machine: entering a state does its work and raises
    // onGameStateChange.
    virtual GameStates GameState() const = 0;
    virtual void SetGameState(GameStates state) = 0;

    virtual const std::string& ModeName() const { return _modeName; }
    virtual void SetModeName(std::string name) { _modeName = std::move(name); }
    virtual const std::string& FormalName() const { return _formalName; }
    virtual bool CanUseCommands() const { return _canUseCommands; }
    virtual void SetCanUseCommands(bool can) { _canUseCommands = can; }

    // The track being played or selected; none before one is chosen.
    virtual const MapDataConfig* GetCurrentMapData() const = 0;
    // Subscribe to the manager's events and enter the first state.
    virtual void StartGameMode() = 0;
    // Undo the subscriptions; the manager drops the mode afterwards.
    virtual void EndGameMode() = 0;
    // Seconds since the race started.
    virtual float GetPlayTime() const = 0;

    // --- commands from the controllers
    // END: select this mode again (through the home scene). LOAD while commands
    // are allowed: go to INTRO. Otherwise false.
    virtual bool ContinueCommand(AirPlayer* player);
    // Raises onRaceAbandoned and goes back to the mode menu.
    virtual bool AbandonCommand(AirPlayer* player);

    // The riders (and ghosts) racing now; base: none.
    virtual std::vector<engine::Component*> GetPlayingControllers() const { return {}; }

    // The player's rider crossed the finish line: whether another lap follows
    // (canContinue) and whether the crossing counts. Base: both true.
    virtual bool OnRaceCompleted(AirPlayer& player, bool& canContinue);

    // --- shared services for modes
    // Calls onAction after `time` seconds of real time.
    virtual void DelayedCall(float time, std::function<void()> onAction);
    // Calls onAction in the first frame the condition holds.
    void WaitForCondition(std::function<bool()> condition, std::function<void()> onAction);
    // Calls onAction in the first frame pass after the operation (a scene or asset
    // load) is done, failed or not; at once when it is done already.
    void WaitForYieldInstruction(engine::AsyncOperation operation, std::function<void()> onAction);
    // Runs a routine of the mode on the manager.
    virtual engine::RoutineHandle RunRoutine(engine::Routine routine);
    // Runs work on a worker thread; onComplete runs on the main loop after it ended.
    // The work must touch only what it captured, never game objects. When the mode
    // ends first, the work finishes on its own and onComplete is not called.
    virtual void StartThread(std::function<void()> work, std::function<void()> onComplete);
    // The start countdown: a tick each second, then the go sound and GAME.
    virtual void StartRace();
    // Seats joined players who do not play yet, one every 0.5 s of real time.
    virtual void AutojoinPlayers(std::function<void()> onReady = {});
    // Moves the lobby on once everyone is ready, or ends a race nobody rides.
    virtual void CheckPlayers();

    engine::Event<GameStates> onGameStateChange;
    // The player, whether the race is over for that player, the placement.
    engine::Event<AirPlayer&, bool, int> onPlayerFinishedRace;
    engine::Event<> onRaceAbandoned;

  protected:
    // The manager running this mode (it hands itself over before StartGameMode).
    GameManager& Manager() const { return *_manager; }
    // The lobby may go on: someone is ready, and every joined player is (four are when
    // more are joined).
    bool LobbyComplete() const;
    std::string _formalName;

  private:
    friend class GameManager;

    engine::Routine DelayedCallRoutine(float time, std::function<void()> onAction);
    engine::Routine WaitForConditionRoutine(std::function<bool()> condition, std::function<void()> onAction);
    engine::Routine WaitForYieldInstructionRoutine(engine::AsyncOperation operation,
                                                   std::function<void()> onAction);
    engine::Routine StartRaceRoutine(float waitTime);
    engine::Routine AutoPlayerJoinRoutine(std::function<void()> onReady);
    engine::Routine ThreadHandlingRoutine(std::shared_ptr<WorkerThread> worker,
                                          std::function<void()> onComplete);

    GameManager* _manager = nullptr;
    std::string _modeName;
    bool _canUseCommands = true;
};

}  // namespace game
