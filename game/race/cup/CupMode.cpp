/*
 * Runs a cup from the carousel where it is chosen to the step into its next stage. Confirming a
 * cup leads to the lobby, and once the lobby is complete CheckPlayers forms the participants and
 * starts the load. The stage counter and the participants' scores are the shared state: the
 * counter selects the track, and both together decide whether continuing after a race loads
 * another stage or is left to the base mode. FormTournament must run before the first load, since
 * loading and spawning read the participants, the counter and the players it records.
 */
#include "game/race/cup/CupMode.h"

#include <algorithm>

#include "game/content/CampaignConfig.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/LocalizedText.h"
#include "game/services/SoundManager.h"
#include "game/services/TextFormat.h"

namespace game {

// The cup's own states and commands: choosing the cup, forming the tournament in the
// lobby, going on to the next stage, late joins.

CupMode::CupMode(const CupGameModeConfig& params)
    : TrackRaceMode(params.settings, params.riders, params.data), _params(params) {
    SetModeName(params.gameModeName);
}

CupMode::~CupMode() = default;

const CupModeSettings& CupMode::Params() const {
    return _params.settings;
}

engine::Random& CupMode::Random() {
    engine::Random* random = Manager().Services().random;
    return random ? *random : _ownRandom;
}

const CampaignConfig& CupMode::GetCurrentCampaign() const {
    // The clamp keeps the index inside the list: with 3 cups an index of 5 reads cup 2. At least
    // one cup is required.
    const int count = static_cast<int>(_params.campaigns.size());
    return *_params.campaigns[static_cast<size_t>(std::clamp(_selectedCampaignIdx, 0, count - 1))];
}

std::vector<const CampaignConfig*> CupMode::AvailableCampaigns() const {
    std::vector<const CampaignConfig*> cups;
    for (const auto& cup : _params.campaigns) {
        cups.push_back(cup.get());
    }
    return cups;
}

const MapDataConfig* CupMode::TrackOfStage(int stage) const {
    const auto& maps = GetCurrentCampaign().maps;
    // Stages count from 0 and wrap with a modulo, so with 3 maps stage 4 takes map 4 % 3 = 1. The
    // empty check also keeps that modulo from dividing by zero.
    if (maps.empty()) {
        return nullptr;
    }
    // Deciding stages after the planned ones start the cup's list again.
    return maps[static_cast<size_t>(stage % static_cast<int>(maps.size()))].get();
}

const MapDataConfig* CupMode::GetCurrentMapData() const {
    // The cache holds the track chosen when the stage loaded. ScoreRace raises the counter before
    // the results are built, so working the track out from the counter there would name the next
    // one.
    return _mapDataCache ? _mapDataCache : TrackOfStage(_roundsCounter);
}

int CupMode::GetMaxLapCount() const {
    return GetCurrentCampaign().laps;
}

const std::string& CupMode::FormalName() const {
    const std::string stage =
        LocalizedText::LocalizeString("endgame_format_stage", "Stage {0}", "%stagenumber%");
    const std::string cup = GetCurrentCampaign().LocalizedName();
    // The counter starts at 0, hence the + 1: a counter of 1 reads "Stage 2". The returned
    // reference is to a member that the next call overwrites, so copy the text to keep it.
    _formalNameText = FormatText("{0} {1}", {cup.empty() ? std::string("Cup") : cup,
                                             FormatText(stage, {std::to_string(_roundsCounter + 1)})});
    return _formalNameText;
}

int CupMode::GetScoreDelta(const CupModeSettings& settings, int placement) {
    switch (placement) {
        case 1:
            return settings.firstPlaceScoreDelta;
        case 2:
            return settings.secondPlaceScoreDelta;
        case 3:
            return settings.thirdPlaceScoreDelta;
        case 4:
            return settings.forthPlaceScoreDelta;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------- life

void CupMode::StartGameMode() {
    StartRacing();
    // Both maps hold plain pointers to the participants, so all three containers are emptied
    // together; clearing only the list would leave the maps dangling.
    _trounamentParticipants.clear();
    _originalPlayers.clear();
    _tournamentPlayer.clear();
    SetGameState(GameStates::SETUP_CAMPAIGN);
    Manager().PlayAdsOnNextReset(true);
}

void CupMode::EnterSetup() {
    // Range leaves out its upper bound, so the pick runs from 0 to the number of cups minus 1.
    _selectedCampaignIdx = Random().Range(0, static_cast<int>(_params.campaigns.size()));
    Notify(GameStates::SETUP_CAMPAIGN);
}

// ---------------------------------------------------------------- the cup carousel

int CupMode::RequestCampaignChange(AirPlayer& /*player*/, int direction) {
    // A refused request answers -1, which no valid index can be. The scroll callback is optional
    // and is tested before it is called.
    if (_mState != GameStates::SETUP_CAMPAIGN || (cupScrollBusy && cupScrollBusy())) {
        return -1;
    }
    const int count = static_cast<int>(_params.campaigns.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 4 cups, index 0 and direction -1: -1 % 4 = -1, plus 4 is 3, the last cup.
    const int index = ((_selectedCampaignIdx + direction) % count + count) % count;
    // With one cup, or a step of whole turns, the selection stays put and no change is announced.
    if (index == _selectedCampaignIdx) {
        return index;
    }
    _selectedCampaignIdx = index;
    OnCampaignSelectionChanged.Raise(*_params.campaigns[static_cast<size_t>(index)], index, direction);
    return index;
}

void CupMode::SetCurrentlySelectedCampaignIdx(int index) {
    const int count = static_cast<int>(_params.campaigns.size());
    // Wraps like RequestCampaignChange, but works in every state and raises no selection event.
    _selectedCampaignIdx = ((index % count) + count) % count;
}

bool CupMode::ConfirmCampaignSelection(AirPlayer& /*player*/) {
    // A second confirm finds the lobby state and is refused, so the lobby is not entered twice.
    if (_mState != GameStates::SETUP_CAMPAIGN) {
        return false;
    }
    SetGameState(GameStates::SETUP_CHARACTERS);
    return true;
}

// ---------------------------------------------------------------- commands

bool CupMode::ContinueCommand(AirPlayer* player) {
    if (!CanUseCommands()) {
        return false;
    }
    return TrackRaceMode::ContinueCommand(player);
}

bool CupMode::ContinueAfterRace(AirPlayer* player) {
    // Only a decided cup takes the base path. Otherwise the code below goes straight to LOAD
    // without passing the lobby, which keeps the participants and their scores.
    if (CampaignHasEnded()) {
        return TrackRaceMode::ContinueAfterRace(player);
    }
    GameManager& manager = Manager();
    // Everyone joined is marked ready before the load, because EnterLoad counts ready players and
    // SpawnParticipants gives a rider only to ready ones.
    for (AirPlayer* joined : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsJoined(); })) {
        manager.RequestReadyChange(*joined, true);
    }
    Scoreboards().FadeOut();
    SetGameState(GameStates::LOAD);
    return true;
}

void CupMode::CheckPlayers() {
    if (_mState != GameStates::SETUP_CHARACTERS) {
        GameMode::CheckPlayers();
        return;
    }
    if (!LobbyComplete()) {
        return;
    }
    FormTournament();
    SetGameState(GameStates::LOAD);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PrepareMusicPlaylist();  // a new cup, a new order of the race music
    }
}

bool CupMode::AttemptLateJoin(AirPlayer& player) {
    // The map's keys are the players taken into the cup by FormTournament, so anyone who joined
    // the game later is turned away.
    if (!_originalPlayers.contains(&player)) {
        return false;
    }
    player.SetIsJoinedState(true);
    player.SetIsPlayingState(true);
    engine::Component* rider = player.PlayerController();
    const RaceRiderHooks* riders = Riders();
    // Movement is given back only during the race, to a rider that exists and is not seated, and
    // only if the hook is set. In other states the two flags are enough: a ready player with both
    // gets a rider at the next spawn.
    if (_mState == GameStates::GAME && rider && riders && riders->setMovementEnabled &&
        !riders->Seated(*rider)) {
        riders->setMovementEnabled(*rider, true);
    }
    return true;
}

// ---------------------------------------------------------------- the tournament

void CupMode::FormTournament() {
    GameManager& manager = Manager();
    const TournamentPlayer::Catalogues catalogues{manager.Services().characters, manager.Services().boards,
                                                  &Random()};
    _trounamentParticipants.clear();
    _originalPlayers.clear();
    _roundsCounter = 0;
    // An empty cache makes GetCurrentMapData fall back to the counter, now 0, until the load fills
    // it again.
    _mapDataCache = nullptr;
    // Each player takes their own id out, and the computer participants get the rest, lowest
    // first. With players 0 and 2, the computers become 1 and 3.
    std::vector<int> freeIds = {0, 1, 2, 3};
    for (AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        // Ready players beyond the limit get no participant, so they are neither spawned nor let
        // in later.
        if (_trounamentParticipants.size() >= GameManager::c_maxPlayersCount) {
            break;
        }
        _trounamentParticipants.push_back(std::make_unique<TournamentPlayer>(*player, catalogues));
        std::erase(freeIds, player->PlayerId());
        // The plain pointer stays valid when the list grows or is sorted, because only the owning
        // pointers move, not the participants.
        _originalPlayers[player] = _trounamentParticipants.back().get();
    }
    while (_trounamentParticipants.size() < GameManager::c_maxPlayersCount && !freeIds.empty()) {
        // Computer participants ride characters nobody else in the cup rides, so the
        // board's names tell them apart.
        std::vector<int> taken;
        // Collected anew for each computer, so the character of the one added just before counts
        // as taken too.
        for (const auto& participant : _trounamentParticipants) {
            taken.push_back(participant->ChrIdx());
        }
        auto computer = std::make_unique<TournamentPlayer>(catalogues, taken);
        computer->SetPlayerId(freeIds.front());
        freeIds.erase(freeIds.begin());
        _trounamentParticipants.push_back(std::move(computer));
    }
    _slots.availablePlayerIdsForGhosts = freeIds;
}

const TournamentPlayer* CupMode::ParticipantOf(const engine::Component* rider) const {
    const auto it = _tournamentPlayer.find(rider);
    return it != _tournamentPlayer.end() ? it->second : nullptr;
}

const TournamentPlayer* CupMode::GetDecisiveWinner() const {
    const TournamentPlayer* best = nullptr;
    bool shared = false;
    for (const auto& participant : _trounamentParticipants) {
        // A higher score clears the shared flag, an equal one sets it. Scores 5, 5, 7 give the
        // third participant; 7, 7, 5 give none, as does an empty list.
        if (best == nullptr || participant->Score() > best->Score()) {
            best = participant.get();
            shared = false;
        } else if (participant->Score() == best->Score()) {
            shared = true;
        }
    }
    return shared ? nullptr : best;
}

bool CupMode::CampaignHasEnded() const {
    // ScoreRace raises the counter, so here it counts finished stages. In a cup of 3 stages a
    // shared lead after the third keeps this false, and further stages follow until one
    // participant leads alone.
    return _roundsCounter >= GetCurrentCampaign().stages && GetDecisiveWinner() != nullptr;
}

}  // namespace game
