#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/race/IntroCutscene.h"
#include "game/race/ModeWithPodium.h"
#include "game/race/ModeWithResults.h"
#include "game/race/PodiumSteps.h"
#include "game/race/RaceStandings.h"
#include "game/race/tutorial/Objective.h"
#include "game/race/tutorial/TutorialGameModeConfig.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class IScoreboards;
class UnshownScoreboards;

// The tutorial: everybody who joined is seated in the lobby, the tutorial track loads,
// its intro flies over the course (skippable by holding the skip control), the count
// down, one lap through the track's lessons, each rider onto the podium as it
// finishes, the results, and the continue leads straight on to the next mode. Every
// rider who reaches the race counts as having done the tutorial. Placements go by the
// straight distance to the finish line.
class TutorialGameModeConfig::TutorialGameMode : public GameMode,
                                                 public IModeWithRanking,
                                                 public IModeWithCutscenes,
                                                 public IModeWithLateJoin,
                                                 public IModeWithResults,
                                                 public IModeWithPodium {
  public:
    explicit TutorialGameMode(const TutorialGameModeConfig& config);
    ~TutorialGameMode() override;

    // --- GameMode
    GameStates GameState() const override { return _mState; }
    void SetGameState(GameStates state) override;
    const MapDataConfig* GetCurrentMapData() const override { return _config.tutorialMap.get(); }
    void StartGameMode() override;
    void EndGameMode() override;
    float GetPlayTime() const override;
    // END: on to the next mode; LOAD once loaded: the intro.
    bool ContinueCommand(AirPlayer* player) override;
    // The finish line: the rider has finished (one lap, canContinue is always false).
    bool OnRaceCompleted(AirPlayer& player, bool& canContinue) override;
    // The riders in the race; fastest first once it has ended.
    std::vector<engine::Component*> GetPlayingControllers() const;

    // --- ranking: by the straight distance to the finish line
    int GetPlayerPlacement(const engine::Component* rider) const override;
    float GetPlayerProgress(const engine::Component* rider) const override;
    float GetPlayerTime(const engine::Component* rider) const override;
    bool RequiresMapPositionTracking() const { return true; }

    // --- the intro
    bool CutsceneIsRunning() const override { return _intro.Running(); }
    bool SkipCurrentCutscene() override { return SkipIntro(false); }
    int SkipCommandsActive() const override { return _intro.Holding(); }
    void SetSkipCommandsActive(int count) override { _intro.SetHolding(count); }
    float SkipCommandDuration() const override { return Settings().introSkipHoldDuration; }
    float SkipCommandProgressRatio() const override { return _intro.HoldProgress(); }
    // Ends the intro: by itself (automatic) or skipped by the players. False when no
    // intro plays.
    bool SkipIntro(bool automatic) { return _intro.Skip(automatic); }
    engine::Event<engine::GameObject*> OnCutsceneCameraChange;  // none: the intro is over
    engine::Event<> OnCutsceneEnded;
    engine::Event<float> OnCutsceneSkipped;  // seconds watched

    // --- a player back from a lost connection, in INIT or GAME with its rider
    bool AttemptLateJoin(AirPlayer& player) override;

    // --- results
    // Where the results list is made and shown: the game's result screen (kept
    // unshown without one).
    IScoreboards& Scoreboards();
    // The lessons the player's rider reached this race, in order.
    std::vector<Objective::Reached> LessonsReached(const AirPlayer& player) const;

  private:
    const TutorialModeSettings& Settings() const { return _config.settings; }
    const RaceRiderHooks* Riders() const { return _config.riders.get(); }
    void Notify(GameStates state) { onGameStateChange.Raise(state); }
    double Now() const;
    AirPlayer* FindPlayerOf(const engine::Component* rider) const;
    std::string ResolveScene(const std::string& asset) const;

    void EnterSetupCharacters();
    void EnterLoad();
    void EnterIntro();
    void SpawnRiders();
    void WatchObjective(AirPlayer& player, engine::Component& rider);
    void SetupIntroAnimation(engine::GameObject& intro);
    void EnterInit();
    void InitAction();
    void EnterGame();
    void EnterEnd();
    void ShowResults();
    void PlaceOnPodium(AirPlayer& player, engine::Ref<engine::Component> rider, int rank);
    engine::Routine RankingRoutine();
    void CollectResults();

    const TutorialGameModeConfig& _config;
    GameStates _mState = GameStates::NONE;
    IntroCutscene _intro;
    PodiumSteps _podium;  // the track's end podium, found at INIT
    RaceStandings _standings;
    double _gameStartTime = 0.0;
    // The riders by time, fastest first, once the race has ended.
    std::vector<engine::Ref<engine::Component>> _byTime;
    std::unique_ptr<UnshownScoreboards> _unshownBoards;  // without a result screen
    engine::Random _boardRandom;
    std::vector<engine::Subscription> _subs;
    std::vector<engine::Subscription> _raceSubs;  // per race: the riders' objectives
};

using TutorialGameMode = TutorialGameModeConfig::TutorialGameMode;

}  // namespace game
