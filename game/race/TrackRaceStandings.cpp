/*
 * Keeps the live standings of a race, takes riders over the finish line and gathers the results.
 * StartStandings launches a routine that enters the ghosts and the players' riders once the state
 * is GAME, then steps _standings every frame until the state changes. OnRaceCompleted appends a
 * finisher to that same _standings, and the place it gets back drives the events and the way to
 * the podium. The ranking queries and CollectResults read from there too, so the finish order has
 * a single source. Ghosts take places in it like players, but their times come from the recording
 * instead of RaceData.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RaceModeSettings.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/TrackAnchors.h"
#include "game/race/TrackRaceMode.h"

namespace game {

// The live standings of the race, a rider crossing the finish, and the results.

// ---------------------------------------------------------------- standings

void TrackRaceMode::StartStandings() {
    // Dropping the subscriptions first keeps the last race's lap handlers from writing into the
    // new standings; the routine adds fresh ones later.
    _raceSubs.clear();
    RunRoutine(StandingsRoutine());
}

// Runs across the states: the two track positions are set while the race is still being prepared,
// the riders are entered once the state is GAME, and the loop ends by itself when the state leaves
// GAME. A rider that appears after the entry step is not picked up here.
engine::Routine TrackRaceMode::StandingsRoutine() {
    co_await engine::NextFrame{};
    _standings.Begin(TrackAnchors::PositionOrCollection("FinishLine"),
                     TrackAnchors::PositionOrCollection(TrackAnchors::SpawnPointName(0)));
    co_await engine::WaitUntil([this] { return _mState == GameStates::GAME; });
    for (GhostController* ghost : Ghosts()) {
        _standings.Add(*ghost);
    }
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        engine::Component* rider = player->PlayerController();
        if (!rider) {
            // A player without a rider has nothing to rank and gets no lap handler.
            continue;
        }
        _standings.Add(*rider);
        engine::Ref<engine::Component> riderRef(rider);
        // The standings hold their own lap number per rider, so each started lap copies the count
        // over from RaceData. The event's float is not used. The rider is held through a Ref
        // because the handler can run long after this step.
        _raceSubs.push_back(player->RaceData().OnLapStarted.Subscribe([this, riderRef, player](float) {
            _standings.SetLaps(riderRef.Get(), player->RaceData().GetLapsCount());
        }));
    }
    const RaceRiderHooks* riders = _riders.get();
    // Without rider hooks nobody counts as seated.
    const std::function<bool(const engine::Component&)> seated = [riders](const engine::Component& rider) {
        return riders && riders->Seated(rider);
    };
    while (_mState == GameStates::GAME) {
        _standings.Step(seated);
        co_await engine::NextFrame{};
    }
}

// Guests are left out, so the list can be shorter than the number of playing players, or empty.
std::vector<std::string> TrackRaceMode::PlayingUids() const {
    std::vector<std::string> uids;
    for (const AirPlayer* player :
         Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        if (!player->IsGuest()) {
            uids.push_back(player->Uuid());
        }
    }
    return uids;
}

AirPlayer* TrackRaceMode::FindPlayerOf(const engine::Component* rider) const {
    if (!rider) {
        return nullptr;
    }
    return Manager().FindAirPlayer([rider](const AirPlayer& p) { return p.PlayerController() == rider; });
}

// In END the place comes from the order in which riders finished; in the other states it is the
// live ranking, which can still change.
int TrackRaceMode::GetPlayerPlacement(const engine::Component* rider) const {
    if (_mState == GameStates::END) {
        return _standings.FinishedPlacement(rider);
    }
    return _standings.Ranking(rider);
}

float TrackRaceMode::GetPlayerProgress(const engine::Component* rider) const {
    return _standings.Progress(rider);
}

float TrackRaceMode::GetPlayerTime(const engine::Component* rider) const {
    // Ghosts are looked up first, as no AirPlayer owns them. A rider that is neither a ghost nor a
    // player's gives 0.
    if (const RaceGhost* ghost = FindGhost(rider)) {
        // A ghost that has stopped (its run is over) keeps its recorded time.
        if (_mState == GameStates::GAME && ghost->rider.IsAlive() && ghost->rider->IsReplaying()) {
            return static_cast<float>(ghost->rider->PlaybackTime());
        }
        return ghost->duration;
    }
    const AirPlayer* player = FindPlayerOf(rider);
    return player ? player->RaceData().GetTotalRaceTime(false) : 0.0f;
}

std::vector<engine::Component*> TrackRaceMode::GetPlayingControllers() const {
    std::vector<engine::Component*> riders;
    for (const auto& ref : _standings.Playing()) {
        // Riders destroyed since they were entered are skipped, so callers get no null pointers.
        if (engine::Component* rider = ref.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

// ---------------------------------------------------------------- finishing

bool TrackRaceMode::OnRaceCompleted(AirPlayer& player, bool& canContinue) {
    RaceData& race = player.RaceData();
    engine::Component* rider = player.PlayerController();
    // The lap just completed is not yet in the count, hence the + 1. With three laps, counts of 0
    // and 1 give 1 < 3 and 2 < 3 and the race goes on; a count of 2 gives 3 < 3, which is false,
    // and the player has finished.
    if (race.GetLapsCount() + 1 < GetMaxLapCount()) {
        canContinue = true;
        onPlayerFinishedRace.Raise(player, false, GetPlayerPlacement(rider));
        return true;
    }
    race.StartNewLap();  // freezes the finished time
    canContinue = false;
    race.SetRaceCompleted(true);
    // Stays 0 for a player without a rider, who takes no place in the finish order and never goes
    // to the podium.
    int placement = 0;
    if (rider) {
        // Sets the full lap count before the rider is appended, so its standings entry is complete
        // when it gets its place.
        _standings.SetLaps(rider, GetMaxLapCount());
        placement = _standings.AppendFinished(*rider);
    }
    // Read only after StartNewLap above, so the hook and the high scores both get the frozen time.
    const float time = race.GetTotalRaceTime(false);
    OnPlayerFinished(player, time);
    // Without map data or high scores the time is simply not reported; the finish itself goes on.
    if (const MapDataConfig* map = GetCurrentMapData(); map && _highscores) {
        _highscores->Finished(player, rider, time, _race.saveHighscores, _race.maxRaceTimeForValidation,
                              *map);
    }
    onPlayerFinishedRace.Raise(player, true, placement);
    AirPlayer* finished = &player;
    // Without a place on the podium the finish panel shows at once; with one, once the rider stands there.
    const bool toPodium = rider && _podium.HasPlaceFor(placement);
    if (!toPodium) {
        OnPlayerArrivedAtEnd.Raise(player, placement);
    }
    engine::Ref<engine::Component> riderRef(rider);
    // OnPlayerArrivedAtEnd is raised on just one of three paths: above when there is no podium
    // place, from the SendToPodium callback when the rider was sent, or below when it had a place
    // but could not be sent or no longer exists. The ready change at the end follows in all three
    // cases.
    DelayedCall(_race.endWaitFinishLine, [this, finished, placement, toPodium, riderRef] {
        engine::Component* finisher = riderRef.Get();
        const bool sent =
            toPodium && finisher && _podium.SendToPodium(*finisher, placement, [this, finished, placement] {
                OnPlayerArrivedAtEnd.Raise(*finished, placement);
            });
        if (toPodium && !sent) {
            OnPlayerArrivedAtEnd.Raise(*finished, placement);  // it stays where it stopped
        }
        Manager().RequestReadyChange(*finished, false);
    });
    return true;
}

RaceResults TrackRaceMode::CollectResults() const {
    RaceResults results;
    results.mode = ModeName();
    const MapDataConfig* map = GetCurrentMapData();
    results.track = map ? map->mapName : std::string{};
    results.laps = GetMaxLapCount();
    const auto& finished = _standings.Finished();
    // Placements count the whole field, ghosts too: the place the rider's screen showed.
    for (size_t i = 0; i < finished.size(); ++i) {
        const engine::Component* rider = finished[i].Get();
        if (const RaceGhost* ghost = FindGhost(rider)) {
            results.ghosts.push_back({ghost->nickname, ghost->online ? "online" : "backup", ghost->startPlace,
                                      ghost->duration, static_cast<int>(i) + 1});
            continue;
        }
        const AirPlayer* player = FindPlayerOf(rider);
        if (!rider || !player) {
            continue;
        }
        results.results.push_back(
            {player->Nickname(), player->Uuid(), static_cast<int>(i) + 1, GetPlayerTime(rider),
             std::min(player->RaceData().GetLapsCount(), GetMaxLapCount()), false, LessonsOf(*player)});
        // In finishing order, so the same race reports the same way every run.
        if (const auto won = _pendingPrizeTables.find(player); won != _pendingPrizeTables.end()) {
            for (const IUnlockable* prize : won->second) {
                if (!prize->UnlockKey().empty()) {
                    results.unlocked.push_back(prize->UnlockKey());
                }
            }
        }
    }
    results.records = _newRecords;
    return results;
}

}  // namespace game
