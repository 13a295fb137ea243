#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/race/ModeWithTournament.h"
#include "game/race/TrackRaceMode.h"
#include "game/race/cup/CupPrizes.h"
#include "game/race/cup/TournamentPlayer.h"

namespace game {

class CampaignConfig;
class CongratulatoryPrize;
class CupGameModeConfig;
struct CupModeSettings;

// The cup: four participants (the players and computer participants racing as
// ghosts) race the stages of one cup; each stage gives points by place, the planned
// stages are raced and more while the lead is shared, and at the end the players win
// characters, colours and boards by their final rank.
class CupMode : public TrackRaceMode,
                public IModeWithLaps,
                public IModeWithCampaigns,
                public IModeWithTournament {
  public:
    explicit CupMode(const CupGameModeConfig& params);
    ~CupMode() override;

    // --- GameMode
    const MapDataConfig* GetCurrentMapData() const override;
    void StartGameMode() override;
    // "<cup> Stage <n>" for the stage being raced.
    const std::string& FormalName() const override;
    // Refused while commands are not allowed, in every state.
    bool ContinueCommand(AirPlayer* player) override;
    // In the lobby: once everyone is ready the tournament is formed and the cup loads.
    void CheckPlayers() override;

    // --- cups
    int RequestCampaignChange(AirPlayer& player, int direction) override;
    int CurrentlySelectedCampaignIdx() const override { return _selectedCampaignIdx; }
    void SetCurrentlySelectedCampaignIdx(int index) override;
    int CurrentCampaignStage() const override { return _roundsCounter + 1; }
    void SetCurrentCampaignStage(int stage) override { _roundsCounter = stage - 1; }
    bool ConfirmCampaignSelection(AirPlayer& player) override;
    std::vector<const CampaignConfig*> AvailableCampaigns() const override;
    bool CampaignHasEnded() const override;
    int CampaignStageNumber() const override { return _roundsCounter; }
    const CampaignConfig& GetCurrentCampaign() const;

    // --- laps and late join
    int GetMaxLapCount() const override;
    // Only the cup's own players come back: joined and playing again, and riding on
    // when their rider still races.
    bool AttemptLateJoin(AirPlayer& player) override;

    // --- the tournament
    // The four participants, by score after each stage (highest first).
    const std::vector<std::unique_ptr<TournamentPlayer>>& Participants() const {
        return _trounamentParticipants;
    }
    // Who a rider of this stage races for (none for a rider of nobody's).
    const TournamentPlayer* ParticipantOf(const engine::Component* rider) const;
    // The points a stage gives for a placement (1 to 4; others 0).
    static int GetScoreDelta(const CupModeSettings& settings, int placement);

  protected:
    GameStates SetupState() const override { return GameStates::SETUP_CAMPAIGN; }
    void EnterSetup() override;
    void EnterLoad() override;
    void EnterIntro() override;
    bool PrizesLoadSilently() const override { return true; }
    bool ContinueAfterRace(AirPlayer* player) override;
    void ScoreRace() override;
    void BuildEndBoards() override;
    void OnHighscoresAnswer(const nlohmann::json& highscores) override;

  private:
    const CupModeSettings& Params() const;
    // The game's random numbers (the mode's own when the game has none).
    engine::Random& Random();
    const MapDataConfig* TrackOfStage(int stage) const;
    // The single participant with the highest score; none when the lead is shared.
    const TournamentPlayer* GetDecisiveWinner() const;
    void FormTournament();
    void ResetPastMapData();
    void SpawnParticipants();
    // The recording a computer participant races from a starting place: an online
    // ghost that answered for it, else the place's backup ghost; none without either.
    std::shared_ptr<GhostData> RecordingForPlace(int place, bool& online);
    void AcceptOnlineGhosts(const nlohmann::json& highscores);
    void AwardPrizes();
    void SetupGeneralTournamentLeaderboard();
    TournamentStage StageResults() const;

    const CupGameModeConfig& _params;
    int _selectedCampaignIdx = 0;
    int _roundsCounter = 0;
    const MapDataConfig* _mapDataCache = nullptr;
    std::vector<std::unique_ptr<TournamentPlayer>> _trounamentParticipants;
    std::map<const AirPlayer*, TournamentPlayer*> _originalPlayers;
    std::map<const engine::Component*, TournamentPlayer*> _tournamentPlayer;
    std::optional<CupPrizes::Pools> _prizePools;  // built at the first award
    std::vector<std::unique_ptr<CongratulatoryPrize>> _congratulations;
    std::map<int, OnlineGhost> _onlineGhosts;  // answered for a starting place, this stage
    engine::Random _ghostRandom;               // the online ghosts' own random numbers
    engine::Random _ownRandom;
    mutable std::string _formalNameText;
};

}  // namespace game
