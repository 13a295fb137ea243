#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/ModeWithLobbyRiders.h"
#include "game/race/ModeWithPodium.h"
#include "game/race/ModeWithResults.h"
#include "game/race/PodiumSteps.h"
#include "game/race/RaceResults.h"
#include "game/race/RaceStandings.h"
#include "game/race/leaderboards/BackupGhosts.h"
#include "game/race/leaderboards/OnlineGhosts.h"

namespace engine {
class Component;
class DataFolder;
class GameObject;
}  // namespace engine

namespace game {

struct BoardContext;
class GhostController;
class GhostData;
class IScoreboards;
class MapDataConfig;
class RaceHighscores;
struct RaceModeSettings;
struct RaceRiderHooks;
class UnshownScoreboards;

// What the modes that race on a track share (the single race, the cup and the tutorial):
// the lobby, loading the track while online ghosts are asked for, the intro and its
// skip, the countdown, the laps, standings and finishes, the ghosts that race along,
// late joins, the end with its boards and the prize ceremony. A mode adds its own
// states, what it offers first, who rides and what a finish and the end are worth,
// through the hooks below. The modes that count laps on the players' screens say so
// themselves (IModeWithLaps); the race counts GetMaxLapCount either way.
class TrackRaceMode : public GameMode,
                      public IModeWithRanking,
                      public IModeWithGhosts,
                      public IModeWithLateJoin,
                      public IModeWithPrizes,
                      public IModeWithCutscenes,
                      public IModeWithResults,
                      public IModeWithPodium,
                      public IModeWithLobbyRiders {
  public:
    // The settings and the data folder must outlive the mode; no rider hooks: nobody
    // gets a rider; no data folder: only scenes registered elsewhere load and no backup
    // ghosts are read.
    TrackRaceMode(const RaceModeSettings& settings, std::shared_ptr<const RaceRiderHooks> riders,
                  const engine::DataFolder* data);
    ~TrackRaceMode() override;

    // --- GameMode
    GameStates GameState() const override { return _mState; }
    // The game unpaused, then the state's work: the mode's first choice (EnterSetup),
    // the lobby, LOAD and INTRO (the mode's), INIT, GAME, END, PRIZES.
    void SetGameState(GameStates state) override;
    void EndGameMode() override;
    float GetPlayTime() const override;
    // LOAD (commands allowed): INTRO. END: ContinueAfterRace. PRIZES: the ceremony's
    // answer for the player. Otherwise false.
    bool ContinueCommand(AirPlayer* player) override;
    // GAME: the framework's abandon. SETUP_CHARACTERS: everyone unseated, back to the
    // mode's first choice (SetupState). Otherwise false.
    bool AbandonCommand(AirPlayer* player) override;
    // The finish line: whether another lap follows (canContinue) for the player.
    bool OnRaceCompleted(AirPlayer& player, bool& canContinue) override;
    std::vector<engine::Component*> GetPlayingControllers() const override;
    // The laps of the race.
    virtual int GetMaxLapCount() const = 0;

    // --- a player back from a lost connection in INIT or GAME whose rider is still there
    // rides on: its rider moves again (unless seated on a lift), the player plays and is joined.
    bool AttemptLateJoin(AirPlayer& player) override;

    // --- ranking
    int GetPlayerPlacement(const engine::Component* rider) const override;
    float GetPlayerProgress(const engine::Component* rider) const override;
    float GetPlayerTime(const engine::Component* rider) const override;
    bool RequiresMapPositionTracking() const override { return true; }
    const RaceStandings& Standings() const { return _standings; }

    // --- ghosts
    std::vector<GhostController*> Ghosts() const override;
    void OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) override;

    // --- result boards
    // Where the boards of the race that ended are made and shown: the game's result
    // screen (kept unshown without one). Each board is announced when made.
    IScoreboards& Scoreboards();

    // --- prizes
    bool HasPrizesPending(const AirPlayer& player) const override;
    std::vector<const IUnlockable*> GetPrizes(const AirPlayer& player, bool exhaustPrizesToo) override;

    // --- the intro
    bool CutsceneIsRunning() const override { return _introAnimRunning && !_introSkipped; }
    bool SkipCurrentCutscene() override { return SkipIntro(false); }
    int SkipCommandsActive() const override { return _skipCommandsActive; }
    void SetSkipCommandsActive(int count) override { _skipCommandsActive = count; }
    float SkipCommandDuration() const override;
    float SkipCommandProgressRatio() const override;
    // Ends the intro: by itself (automatic) or skipped by the players. False when
    // no intro plays.
    bool SkipIntro(bool automatic);

  protected:
    // A ghost of this race and where it came from.
    struct RaceGhost {
        engine::Ref<GhostController> rider;
        std::string nickname;
        bool online = false;
        int startPlace = 0;
        float duration = 0.0f;
    };

    const RaceModeSettings& RaceParams() const { return _race; }
    const RaceRiderHooks* Riders() const { return _riders.get(); }
    // The lobby's riders are the prize ceremony's show riders.
    engine::Component* SpawnLobbyRider(engine::Transform& at, int character, int color, int board) override;
    const engine::DataFolder* Data() const { return _data; }
    void Notify(GameStates state) { onGameStateChange.Raise(state); }
    double Now() const;
    AirPlayer* FindPlayerOf(const engine::Component* rider) const;
    std::vector<std::string> PlayingUids() const;
    // The scene to load for an asset name: registered scenes as they are, track
    // descriptions "Tracks/<id>" as track scenes; anything else gets an empty
    // stand-in (a warning) so the flow goes on.
    std::string ResolveScene(const std::string& asset) const;

    // --- the shared steps of the states
    // StartGameMode's common part: the players' changes check the players, the online
    // high scores, empty prize and ghost tables.
    void StartRacing();
    // The lobby scene loads behind the cover, then the joined players are seated.
    void EnterSetupCharacters();
    // LOAD's first part: commands off, the last race's ghosts, records and boards gone.
    void BeginLoad();
    // The track's four backup ghosts in their recorded places (and looks).
    void ReadBackupGhosts(const MapDataConfig& track);
    // The catalogue's bounds for looks read from recordings; none without catalogues.
    std::optional<GhostLookLimits> LookLimits() const;
    // The track's online ghosts for the free places of `_slots`.
    void RequestOnlineGhosts(const MapDataConfig& track);
    // LOAD's end: announced after 2 s, the track loads, then the master may continue
    // (without a master the intro starts at once).
    void LoadTrack();
    // INTRO's first part: music, notify, the players checked; false when nobody is
    // left to race or the track has no map manager (logged).
    bool BeginIntro();
    // A player's rider at "SpawnPoint_{startPlace}" in split-screen slot viewSlot (below
    // 0: the part of the player's seat, GameManager::ScreenSlotOf), recording from that
    // place; none when the anchor or the hooks are missing.
    engine::Component* SpawnPlayerRider(AirPlayer& player, int startPlace, int viewSlot = -1);
    // The same rider without a recording (a race whose times are not stored).
    engine::Component* SpawnUnrecordedRider(AirPlayer& player, int startPlace, int viewSlot);
    // A ghost rider replaying the recording from "SpawnPoint_{startPlace}", listed with
    // this race's ghosts; none when the anchor is missing (logged) or it cannot be made.
    GhostController* SpawnGhost(const std::shared_ptr<GhostData>& recording, int startPlace, bool online);
    const RaceGhost* FindGhost(const engine::Component* rider) const;
    // INTRO's end: the track's "IntroTimeline" plays, or INIT at once without one.
    void PlayIntroOrInit();
    void EnterInit();
    void EnterGame();
    void EnterEnd();
    void EnterPrizes(bool silent);

    // --- what a mode adds
    // The state a mode starts in, and returns to when the lobby is abandoned.
    virtual GameStates SetupState() const = 0;
    // Entering it: what is offered first.
    virtual void EnterSetup() = 0;
    // LOAD: the race's places, its ghosts, then LoadTrack.
    virtual void EnterLoad() = 0;
    // INTRO: BeginIntro, the riders in their places, then PlayIntroOrInit.
    virtual void EnterIntro() = 0;
    // The prizes scene loads without showing progress.
    virtual bool PrizesLoadSilently() const { return false; }
    // END continued: PRIZES when someone won something, else the mode starts again.
    virtual bool ContinueAfterRace(AirPlayer* player);
    // INIT: ghosts that fill the places still free.
    virtual void SpawnRaceGhosts() {}
    // GAME: the player's rider was let go.
    virtual void OnRiderReleased(AirPlayer& /*player*/) {}
    // The player crossed the line for the last time with this race time.
    virtual void OnPlayerFinished(AirPlayer& /*player*/, float /*time*/) {}
    // The lessons the player reached, for the results (a track with lessons); none: the
    // results name no lessons.
    virtual std::optional<std::vector<RaceResults::Lesson>> LessonsOf(const AirPlayer& /*player*/) const {
        return std::nullopt;
    }
    // END, once the finish order is complete, before the results and the boards.
    virtual void ScoreRace() {}
    // END: the boards of the race (the local board of the finishers).
    virtual void BuildEndBoards();
    // The player's time on the local board is marked as a new record.
    virtual bool MarksNewRecord(const AirPlayer& /*player*/) const { return false; }
    // An answer of the online high scores: the boards while the race ends (END).
    virtual void OnHighscoresAnswer(const nlohmann::json& highscores);

    BoardContext MakeBoardContext();
    // The local board of these riders, in this order, with the settings' display times.
    void BuildLocalBoard(const std::vector<engine::Component*>& riders);
    RaceResults CollectResults() const;

    GameStates _mState = GameStates::NONE;
    std::unique_ptr<RaceHighscores> _highscores;
    // The starting places, screen slots and online ghosts still free this race.
    GhostSlots _slots;
    BackupGhosts::Recordings _backupGhostsWithPlayingIndex;
    std::vector<RaceGhost> _ghosts;
    std::map<const AirPlayer*, std::vector<const IUnlockable*>> _pendingPrizeTables;
    std::vector<std::string> _newRecords;  // nicknames, this race
    RaceStandings _standings;
    PodiumSteps _podium;  // the track's end podium, found at INIT
    std::vector<engine::Subscription> _subs;
    std::vector<engine::Subscription> _raceSubs;  // per race: lap handlers, intro markers

  private:
    static std::unique_ptr<UnshownScoreboards> MakeUnshownBoards();
    void SetupIntroAnimation(engine::GameObject& intro);
    engine::Routine SkipIntroRoutine();
    void InitAction();
    void StartStandings();
    engine::Routine StandingsRoutine();

    const RaceModeSettings& _race;
    std::shared_ptr<const RaceRiderHooks> _riders;
    const engine::DataFolder* _data;
    int _skipCommandsActive = 0;
    bool _introAnimRunning = false;
    bool _introSkipped = false;
    engine::Ref<engine::GameObject> _introObject;
    float _skipTime = 0.0f;
    double _cutsceneStartTime = 0.0;
    double _gameStartTime = 0.0;
    int _pendingLoads = 0;
    std::unique_ptr<UnshownScoreboards> _unshownBoards;  // without a result screen
    engine::Random _boardRandom;
};

}  // namespace game
