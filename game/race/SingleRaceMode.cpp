#include "game/race/SingleRaceMode.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/services/LocalizedText.h"

namespace game {

SingleRaceMode::SingleRaceMode(const SingleRaceGameModeConfig& params)
    : TrackRaceMode(params.settings, params.riders, params.data), _params(params) {
    SetModeName(params.gameModeName);
    _formalName = LocalizedText::LocalizeString("mode_singlerace_name", "Single Race");
}

SingleRaceMode::~SingleRaceMode() = default;

const SingleRaceModeSettings& SingleRaceMode::Params() const {
    return _params.settings;
}

const SelectableMapsConfig& SingleRaceMode::MapsConfig() const {
    return _params.maps;
}

const MapDataConfig* SingleRaceMode::GetCurrentMapData() const {
    const auto& maps = _params.maps.maps;
    // An index outside the list gives null, so callers must test the result. With 5 maps, 0 to 4
    // are valid and both -1 and 5 return null.
    if (_selectedMapIdx < 0 || _selectedMapIdx >= static_cast<int>(maps.size())) {
        return nullptr;
    }
    return maps[static_cast<size_t>(_selectedMapIdx)].get();
}

bool SingleRaceMode::IsBeginnersTrack() const {
    // This test decides more than the lap count: finishing here stores no map record or unlock,
    // and starting here marks the tutorial as completed.
    return _selectedMapIdx == Params().newbieMapIdx;
}

int SingleRaceMode::GetMaxLapCount() const {
    return IsBeginnersTrack() ? 1 : Params().lapCount;
}

// ---------------------------------------------------------------- life

void SingleRaceMode::StartGameMode() {
    StartRacing();
    _highscores->acceptsGhosts = [this] {
        return _mState == GameStates::LOAD || _mState == GameStates::INTRO;
    };
    _highscores->onGhostAccepted = [this](OnlineGhost ghost) { OnOnlineGhostAccepted(std::move(ghost)); };
    SetGameState(GameStates::SETUP_MAP);
    Manager().PlayAdsOnNextReset(true);
}

// ---------------------------------------------------------------- states

void SingleRaceMode::EnterSetup() {
    _selectedMapIdx = ChooseFirstMap();
    Notify(GameStates::SETUP_MAP);
}

// Picks in three steps: the beginners' map if a newcomer has joined, the fixed first map while few
// races have been run, otherwise a random map that someone present has unlocked.
int SingleRaceMode::ChooseFirstMap() const {
    GameManager& manager = Manager();
    const int joined = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsJoined(); });
    const int experienced = manager.GetPlayerCount([](const AirPlayer& p) {
        // Either sign is enough to count as experienced: a completed tutorial or some recorded
        // game time.
        return p.IsJoined() &&
               (p.PersistentStorage().CompletedTutorial() || p.PersistentStorage().GameTimeExperience() > 0);
    });
    // One newcomer decides for the whole group. With 3 joined and 2 experienced the difference is
    // 1, so all of them get the beginners' map.
    if (joined - experienced >= 1) {
        return Params().newbieMapIdx;
    }
    // Race counts 0 and 1 both lead to the fixed first map; random choice begins at 2.
    if (manager.RaceCounter() < 2) {
        return Params().firstStartMapIdx;
    }
    std::vector<int> candidates;
    const std::vector<AirPlayer*> players = manager.FindAirPlayers();
    const auto& maps = _params.maps.maps;
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        const MapDataConfig& map = *maps[static_cast<size_t>(i)];
        if (i == Params().newbieMapIdx || !map.availableForSelection) {
            continue;
        }
        // One player's unlock opens the map for everybody, the same rule ConfirmMapSelection
        // applies. With no players present nothing qualifies, and the fixed first map is returned
        // below.
        if (std::any_of(players.begin(), players.end(), [&map](const AirPlayer* p) {
                return map.CheckIfUnlocked(&p->PersistentStorage());
            })) {
            candidates.push_back(i);
        }
    }
    engine::Random* random = manager.Services().random;
    if (candidates.empty()) {
        return Params().firstStartMapIdx;
    }
    // Without a random source the first candidate is taken, which is the unlocked map with the
    // lowest index.
    const int pick = random ? random->Range(0, static_cast<int>(candidates.size())) : 0;
    return candidates[static_cast<size_t>(pick)];
}

void SingleRaceMode::EnterLoad() {
    BeginLoad();
    _pendingOnlineGhosts.clear();
    _slots = GhostSlots{{0, 1, 2, 3}, {0, 1, 2, 3}, 0};
    int ready = 0;
    for (const AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        std::erase(_slots.availablePlayerIdsForGhosts, player->PlayerId());
        ++ready;
    }
    _slots.highscoreGhostsAvailable = GameManager::c_maxPlayersCount - ready;
    const MapDataConfig* track = GetCurrentMapData();
    if (track && Params().useGhosts) {
        LoadBackupGhosts(*track);
    }
    if (track && Params().useOnlineGhosts && _highscores) {
        RequestOnlineGhosts(*track);
    } else {
        engine::Log::Info("Use ghosts false");
    }
    LoadTrack();
}

void SingleRaceMode::EnterIntro() {
    if (!BeginIntro()) {
        return;
    }
    GameManager& manager = Manager();
    engine::Random* random = manager.Services().random;
    for (AirPlayer* player : manager.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); })) {
        std::vector<int>& places = _slots.availablePlayerSlots;
        if (places.empty()) {
            break;
        }
        const int pick = random ? random->Range(0, static_cast<int>(places.size())) : 0;
        const int slot = places[static_cast<size_t>(pick)];
        places.erase(places.begin() + pick);
        std::erase(_slots.availablePlayerIdsForGhosts, player->PlayerId());
        SpawnPlayerRider(*player, slot);
    }
    SpawnPendingOnlineGhosts();
    PlayIntroOrInit();
}

void SingleRaceMode::SpawnRaceGhosts() {
    _slots.highscoreGhostsAvailable = 0;  // online ghosts that answer later are turned away
    for (const BackupGhosts::Placement& placement :
         BackupGhosts::Assign(_backupGhostsWithPlayingIndex, _slots)) {
        SpawnGhost(placement.recording, placement.startPlace, false);
    }
}

void SingleRaceMode::OnRiderReleased(AirPlayer& player) {
    if (IsBeginnersTrack()) {
        player.PersistentStorage().SetCompletedTutorial(true);
    }
}

void SingleRaceMode::OnPlayerFinished(AirPlayer& player, float time) {
    if (!IsBeginnersTrack()) {
        StoreRecordAndUnlocks(player, time);
    }
}

bool SingleRaceMode::MarksNewRecord(const AirPlayer& player) const {
    return _pendingPrizeTables.contains(&player);
}

void SingleRaceMode::StoreRecordAndUnlocks(AirPlayer& player, float time) {
    const MapDataConfig* map = GetCurrentMapData();
    if (!map) {
        return;
    }
    PersistentData& data = player.PersistentStorage();
    // Searches for the map whose unlock condition names the current one. The first match is taken,
    // so one race opens at most one map.
    const MapDataConfig* unlocks = nullptr;
    for (const auto& other : _params.maps.maps) {
        if (other->unlockData.otherMapTranslationId == map->mapTranslationId) {
            unlocks = other.get();
            break;
        }
    }
    // Must be asked before the record is saved, because the record may be what unlocks the map.
    const bool wasUnlocked = unlocks && unlocks->CheckIfUnlocked(&data);
    if (data.SetMapTimeRecord(map, time)) {
        // The bare lookup creates an empty entry on purpose: having an entry marks a new record
        // for the local board, while a non-empty list means prizes to show.
        _pendingPrizeTables[&player];
        _newRecords.push_back(player.Nickname());
        engine::Log::Info("New map record (" + std::to_string(time) + ") for " + player.Nickname());
    }
    // Just the change from locked to unlocked earns a prize, so a map opened earlier isn't awarded
    // again.
    if (unlocks && !wasUnlocked && unlocks->CheckIfUnlocked(&data)) {
        _pendingPrizeTables[&player].push_back(unlocks);
    }
}

// ---------------------------------------------------------------- commands

int SingleRaceMode::RequestMapChange(AirPlayer& /*player*/, int direction) {
    // -1 means refused: either the map is no longer being chosen or the last scroll is still
    // moving.
    if (_mState != GameStates::SETUP_MAP || (mapScrollBusy && mapScrollBusy())) {
        return -1;
    }
    const int count = static_cast<int>(_params.maps.maps.size());
    // Wraps both ways. With 5 maps, index 0 and direction -1, the remainder is -1; adding 5 gives
    // 4, the last map. The second remainder brings values of 5 and above back into range.
    const int index = ((_selectedMapIdx + direction) % count + count) % count;
    // With a single map, or a step of a whole round, nothing changes and no event is raised.
    if (index == _selectedMapIdx) {
        return index;
    }
    _selectedMapIdx = index;
    OnMapSelectionChanged.Raise(*_params.maps.maps[static_cast<size_t>(index)], index, direction);
    return index;
}

bool SingleRaceMode::ConfirmMapSelection(AirPlayer& /*player*/) {
    const MapDataConfig* map = GetCurrentMapData();
    // Scrolling can stop on maps that aren't available, so availability is checked here.
    if (_mState != GameStates::SETUP_MAP || !map || !map->availableForSelection) {
        return false;
    }
    const std::vector<AirPlayer*> players = Manager().FindAirPlayers();
    // One player who has unlocked the map is enough for the group.
    if (std::none_of(players.begin(), players.end(),
                     [map](const AirPlayer* p) { return map->CheckIfUnlocked(&p->PersistentStorage()); })) {
        return false;
    }
    SetGameState(GameStates::SETUP_CHARACTERS);
    return true;
}

}  // namespace game
