#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/cup/CupGameModeConfig.h"
#include "game/race/cup/CupMode.h"

namespace game {

// One stage of the cup: the track loads with the backup ghosts in their recorded
// places, the players ride for their participants, the computer participants race
// the ghosts of the places left (an online ghost in place of a backup one when the
// service has one for that place).

void CupMode::ResetPastMapData() {
    _tournamentPlayer.clear();
    _onlineGhosts.clear();
    for (const auto& participant : _trounamentParticipants) {
        participant->ForgetGhost();
        if (AirPlayer* player = participant->Player()) {
            player->RaceData().ResetAll();
        }
    }
    _mapDataCache = TrackOfStage(_roundsCounter);
}

void CupMode::EnterLoad() {
    ResetPastMapData();
    BeginLoad();
    GameManager& manager = Manager();
    const int ready = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsReady(); });
    _slots.availablePlayerSlots = {0, 1, 2, 3};
    _slots.highscoreGhostsAvailable = GameManager::c_maxPlayersCount - ready;
    const MapDataConfig* track = GetCurrentMapData();
    if (track) {
        // In the cup the backup ghosts keep the look they were recorded with until a
        // participant takes them.
        ReadBackupGhosts(*track);
    }
    _ghostRandom.Reseed(Random().Bits());
    if (track && Params().useOnlineGhosts) {
        RequestOnlineGhosts(*track);
    } else {
        engine::Log::Info("Use ghosts false");
    }
    LoadTrack();
}

void CupMode::EnterIntro() {
    if (!BeginIntro()) {
        return;
    }
    SpawnParticipants();
    PlayIntroOrInit();
}

void CupMode::SpawnParticipants() {
    GameManager& manager = Manager();
    engine::Random& random = Random();
    std::vector<int>& places = _slots.availablePlayerSlots;
    std::vector<const TournamentPlayer*> riding;
    // The players first, in the game's player order, each in a random place.
    for (AirPlayer* player : manager.FindAirPlayers(
             [](const AirPlayer& p) { return p.IsJoined() && p.IsReady() && p.IsPlaying(); })) {
        const auto own = _originalPlayers.find(player);
        if (own == _originalPlayers.end() || places.empty()) {
            continue;
        }
        TournamentPlayer& participant = *own->second;
        participant.SetPlayer(player);
        const int pick = random.Range(0, static_cast<int>(places.size()));
        const int place = places[static_cast<size_t>(pick)];
        places.erase(places.begin() + pick);
        riding.push_back(&participant);
        if (engine::Component* rider = SpawnPlayerRider(*player, place)) {
            _tournamentPlayer[rider] = &participant;
        }
    }
    // Everyone else races a ghost of the first place left, in participant order.
    for (const auto& participant : _trounamentParticipants) {
        if (std::find(riding.begin(), riding.end(), participant.get()) != riding.end() || places.empty()) {
            continue;
        }
        const int place = places.front();
        places.erase(places.begin());
        bool online = false;
        std::shared_ptr<GhostData> recording = RecordingForPlace(place, online);
        if (!recording) {
            continue;  // nobody recorded this place: the participant sits this stage out
        }
        participant->SetGhost(recording);
        recording->RecordingMetadata().PlayerId = participant->PlayerId();
        if (GhostController* ghost = SpawnGhost(recording, place, online)) {
            _tournamentPlayer[ghost] = participant.get();
            if (online) {
                ghost->SetVisibilityValue(1.0f);
            }
        }
    }
}

std::shared_ptr<GhostData> CupMode::RecordingForPlace(int place, bool& online) {
    if (const auto answered = _onlineGhosts.find(place); answered != _onlineGhosts.end()) {
        online = true;
        engine::Log::Info(answered->second.UpdatedLogLine());
        return answered->second.recording;
    }
    online = false;
    if (place < 0 || place >= BackupGhosts::c_count) {
        return nullptr;
    }
    return _backupGhostsWithPlayingIndex[static_cast<size_t>(place)];
}

void CupMode::OnHighscoresAnswer(const nlohmann::json& highscores) {
    if (_mState == GameStates::LOAD || _mState == GameStates::INTRO) {
        AcceptOnlineGhosts(highscores);
        return;
    }
    TrackRaceMode::OnHighscoresAnswer(highscores);
}

void CupMode::AcceptOnlineGhosts(const nlohmann::json& highscores) {
    if (!highscores.is_array()) {
        return;
    }
    const std::optional<GhostLookLimits> limits = LookLimits();
    // The tournament is full, so the answer is taken in its own order: each readable
    // ghost takes the place it was recorded from, for the computer participant racing
    // there (the first answer for a place wins).
    for (const nlohmann::json& entry : highscores) {
        if (_slots.highscoreGhostsAvailable <= 0) {
            engine::Log::Info("Ghost party full");
            return;
        }
        const bool someoneWaits = std::any_of(_trounamentParticipants.begin(), _trounamentParticipants.end(),
                                              [](const auto& p) { return !p->HasAvatar(); });
        const bool racing =
            std::any_of(_ghosts.begin(), _ghosts.end(), [](const RaceGhost& g) { return !g.online; });
        if (!someoneWaits && !racing) {
            return;
        }
        std::optional<OnlineGhost> ghost =
            OnlineGhosts::ReadEntry(entry, _ghostRandom, limits ? &*limits : nullptr);
        if (!ghost || _onlineGhosts.contains(ghost->startPlace)) {
            continue;
        }
        const int place = ghost->startPlace;
        auto racer = std::find_if(_ghosts.begin(), _ghosts.end(),
                                  [place](const RaceGhost& g) { return g.startPlace == place && !g.online; });
        if (racer == _ghosts.end()) {
            _onlineGhosts.emplace(place, std::move(*ghost));  // taken when the participants spawn
            continue;
        }
        // The ghost of that place already stands there: it races the online run instead.
        GhostController* rider = racer->rider.Get();
        auto owner = rider ? _tournamentPlayer.find(rider) : _tournamentPlayer.end();
        if (owner == _tournamentPlayer.end()) {
            continue;
        }
        owner->second->SetGhost(ghost->recording);
        ghost->recording->RecordingMetadata().PlayerId = owner->second->PlayerId();
        rider->SetRecording(ghost->recording);
        rider->SetVisibilityValue(1.0f);
        racer->online = true;
        racer->duration = static_cast<float>(ghost->recording->RecordingMetadata().duration);
        racer->nickname = ghost->recording->RecordingMetadata().playerName;
        engine::Log::Info(ghost->UpdatedLogLine());
        _onlineGhosts.emplace(place, std::move(*ghost));
    }
}

}  // namespace game
