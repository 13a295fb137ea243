#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/race/IntroCutscene.h"
#include "game/race/ModeWithPodium.h"
#include "game/race/ModeWithResults.h"
#include "game/race/PodiumSteps.h"
#include "game/race/RaceResults.h"
#include "game/race/RaceStandings.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/leaderboards/OnlineGhosts.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

struct BoardContext;
class GhostController;
class IUnlockable;
class IScoreboards;
class RankingSetupContainer;
class UnshownScoreboards;
class RaceHighscores;
class MapDataConfig;
class SelectableMapsConfig;
class SingleRaceGameModeConfig;
struct SingleRaceModeSettings;

// One track, the lobby, a race of laps against each other, the results: the
// players pick a track, pick their riders, load the track, watch (or skip) its
// intro, count down and race; the last finisher ends the race.
class SingleRaceMode : public GameMode,
                       public IModeWithMapSelection,
                       public IModeWithLaps,
                       public IModeWithRanking,
                       public IModeWithGhosts,
                       public IModeWithLateJoin,
                       public IModeWithPrizes,
                       public IModeWithCutscenes,
                       public IModeWithResults,
                       public IModeWithPodium {
  public:
    explicit SingleRaceMode(const SingleRaceGameModeConfig& params);
    ~SingleRaceMode() override;

    // --- GameMode
    GameStates GameState() const override { return _mState; }
    void SetGameState(GameStates state) override;
    const MapDataConfig* GetCurrentMapData() const override;
    void StartGameMode() override;
    void EndGameMode() override;
    float GetPlayTime() const override;
    bool ContinueCommand(AirPlayer* player) override;
    bool AbandonCommand(AirPlayer* player) override;
    // The finish line: whether another lap follows (canContinue) for the player.
    bool OnRaceCompleted(AirPlayer& player, bool& canContinue) override;
    std::vector<engine::Component*> GetPlayingControllers() const;

    // --- track selection
    int RequestMapChange(AirPlayer& player, int direction) override;
    int CurrentlySelectedMapIdx() const override { return _selectedMapIdx; }
    void SetCurrentlySelectedMapIdx(int index) override { _selectedMapIdx = index; }
    bool ConfirmMapSelection(AirPlayer& player) override;
    const SelectableMapsConfig& MapsConfig() const override;

    // --- laps and ranking
    int GetMaxLapCount() const override;
    int GetPlayerPlacement(const engine::Component* rider) const override;
    float GetPlayerProgress(const engine::Component* rider) const override;
    float GetPlayerTime(const engine::Component* rider) const override;
    bool RequiresMapPositionTracking() const override { return true; }
    const RaceStandings& Standings() const { return _standings; }

    // --- ghosts
    // The ghost riders of this race that still exist.
    std::vector<GhostController*> Ghosts() const;
    void OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) override;
    // A ghost finished or was stopped: the ghost, its placement, its recorded duration.
    engine::Event<GhostController&, int, float> OnGhostPlaybackEnd;

    // --- result boards
    // Where the boards of the race that ended are made and shown: the game's result
    // screen (kept unshown without one). The local board comes first, then the online
    // ones as the service answers; each is announced when made.
    IScoreboards& Scoreboards();

    // --- late join and prizes
    bool AttemptLateJoin(AirPlayer& player) override;
    bool HasPrizesPending(const AirPlayer& player) const override;
    std::vector<const IUnlockable*> GetPrizes(const AirPlayer& player, bool exhaustPrizesToo);
    // Set by the prize scene.
    std::function<bool(AirPlayer&)> OnPrizeScreenPlayerContinueCommand;

    // --- the intro
    bool CutsceneIsRunning() const override { return _intro.Running(); }
    bool SkipCurrentCutscene() override { return SkipIntro(false); }
    int SkipCommandsActive() const override { return _intro.Holding(); }
    void SetSkipCommandsActive(int count) override { _intro.SetHolding(count); }
    float SkipCommandDuration() const override;
    float SkipCommandProgressRatio() const override { return _intro.HoldProgress(); }
    // Ends the intro: by itself (automatic) or skipped by the players. False when
    // no intro plays.
    bool SkipIntro(bool automatic);
    engine::Event<engine::GameObject*> OnCutsceneCameraChange;  // none: the intro is over
    engine::Event<> OnCutsceneEnded;
    engine::Event<float> OnCutsceneSkipped;  // seconds watched

  private:
    const SingleRaceModeSettings& Params() const;
    void Notify(GameStates state) { onGameStateChange.Raise(state); }
    int ChooseFirstMap() const;
    bool IsBeginnersTrack() const;
    AirPlayer* FindPlayerOf(const engine::Component* rider) const;
    void EnterSetupCharacters();
    void EnterLoad();
    void EnterIntro();
    void EnterInit();
    void InitAction();
    void EnterGame();
    void EnterEnd();
    void EnterPrizes();
    void SetupIntroAnimation(engine::GameObject& intro);
    void StoreRecordAndUnlocks(AirPlayer& player, float time);
    RaceResults CollectResults() const;
    void StartStandings();
    engine::Routine StandingsRoutine();
    double Now() const;
    // The scene to load for an asset name: registered scenes as they are, track
    // descriptions "Tracks/<id>" as track scenes; anything else gets an empty
    // stand-in (a warning) so the flow goes on.
    std::string ResolveScene(const std::string& asset) const;

    std::vector<std::string> PlayingUids() const;

    // A ghost of this race and where it came from.
    struct RaceGhost {
        engine::Ref<GhostController> rider;
        std::string nickname;
        bool online = false;
        int startPlace = 0;
        float duration = 0.0f;
    };
    const RaceGhost* FindGhost(const engine::Component* rider) const;
    void LoadBackupGhosts(const MapDataConfig& map);
    void OnOnlineGhostAccepted(OnlineGhost ghost);
    GhostController* SpawnGhost(const std::shared_ptr<GhostData>& recording, int startPlace, bool online);
    void SpawnPendingOnlineGhosts();
    void SpawnBackupGhosts();
    static std::unique_ptr<UnshownScoreboards> MakeUnshownBoards();
    BoardContext MakeBoardContext();
    void BuildLocalBoard();
    void OnBoardsAnswer(const nlohmann::json& highscores);

    const SingleRaceGameModeConfig& _params;
    std::unique_ptr<RaceHighscores> _highscores;
    GameStates _mState = GameStates::NONE;
    int _selectedMapIdx = 0;
    IntroCutscene _intro;
    double _gameStartTime = 0.0;
    int _pendingLoads = 0;
    // The starting places, screen slots and online ghosts still free this race.
    GhostSlots _slots;
    BackupGhosts::Recordings _backupGhostsWithPlayingIndex;
    std::vector<OnlineGhost> _pendingOnlineGhosts;  // accepted in LOAD, spawned in INTRO
    std::vector<RaceGhost> _ghosts;
    std::unique_ptr<UnshownScoreboards> _unshownBoards;  // without a result screen
    engine::Random _boardRandom;
    std::map<const AirPlayer*, std::vector<const IUnlockable*>> _pendingPrizeTables;
    std::vector<std::string> _newRecords;  // nicknames, this race
    RaceStandings _standings;
    PodiumSteps _podium;  // the track's end podium, found at INIT
    std::vector<engine::Subscription> _subs;
    std::vector<engine::Subscription> _raceSubs;  // per race: lap handlers
};

}  // namespace game
