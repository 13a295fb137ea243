#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/race/TrackRaceMode.h"

namespace game {

class MapDataConfig;
class SelectableMapsConfig;
class SingleRaceGameModeConfig;
struct SingleRaceModeSettings;

// One track, the lobby, a race of laps against each other, the results: the
// players pick a track, pick their riders, load the track, watch (or skip) its
// intro, count down and race; the last finisher ends the race. A record on a track
// that opens another wins that track.
class SingleRaceMode : public TrackRaceMode, public IModeWithLaps, public IModeWithMapSelection {
  public:
    explicit SingleRaceMode(const SingleRaceGameModeConfig& params);
    ~SingleRaceMode() override;

    // --- GameMode
    const MapDataConfig* GetCurrentMapData() const override;
    void StartGameMode() override;

    // --- track selection
    int RequestMapChange(AirPlayer& player, int direction) override;
    int CurrentlySelectedMapIdx() const override { return _selectedMapIdx; }
    void SetCurrentlySelectedMapIdx(int index) override { _selectedMapIdx = index; }
    bool ConfirmMapSelection(AirPlayer& player) override;
    const SelectableMapsConfig& MapsConfig() const override;

    // --- laps
    int GetMaxLapCount() const override;

  protected:
    GameStates SetupState() const override { return GameStates::SETUP_MAP; }
    void EnterSetup() override;
    void EnterLoad() override;
    void EnterIntro() override;
    void SpawnRaceGhosts() override;
    void OnRiderReleased(AirPlayer& player) override;
    void OnPlayerFinished(AirPlayer& player, float time) override;
    bool MarksNewRecord(const AirPlayer& player) const override;

  private:
    const SingleRaceModeSettings& Params() const;
    int ChooseFirstMap() const;
    bool IsBeginnersTrack() const;
    void StoreRecordAndUnlocks(AirPlayer& player, float time);
    void LoadBackupGhosts(const MapDataConfig& map);
    void OnOnlineGhostAccepted(OnlineGhost ghost);
    void SpawnPendingOnlineGhosts();

    const SingleRaceGameModeConfig& _params;
    int _selectedMapIdx = 0;
    std::vector<OnlineGhost> _pendingOnlineGhosts;  // accepted in LOAD, spawned in INTRO
};

}  // namespace game
