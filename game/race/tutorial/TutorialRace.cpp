#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RaceBoards.h"
#include "game/race/TrackAnchors.h"
#include "game/race/leaderboards/OnlineBoards.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/race/tutorial/TutorialGameMode.h"

namespace game {

// The tutorial's race: placements by the straight distance to the finish line, a
// rider crossing it, the results.

namespace {
// The results list: shown this long, and this much longer a row.
constexpr float c_resultsDisplayTime = 1.0f;
constexpr float c_resultsDisplayTimePerRow = 1.0f;
// From the finish to the player's first unready (the podium follows endWaitFinishLine after it).
constexpr float c_finishUnreadyDelay = 0.75f;
}  // namespace

// ---------------------------------------------------------------- placements

engine::Routine TutorialGameMode::RankingRoutine() {
    co_await engine::NextFrame{};
    _standings.Begin(TrackAnchors::PositionOrCollection("FinishLine"),
                     TrackAnchors::PositionOrCollection(TrackAnchors::SpawnPointName(0)));
    _byTime.clear();
    co_await engine::WaitUntil([this] { return _mState == GameStates::GAME; });
    for (AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsJoined(); })) {
        if (engine::Component* rider = player->PlayerController()) {
            _standings.Add(*rider);
        }
    }
    // One lap and no lifts: the distance alone decides.
    const auto onTheLine = [](const engine::Component&) { return false; };
    while (_mState == GameStates::GAME) {
        _standings.Step(onTheLine);
        co_await engine::NextFrame{};
    }
}

AirPlayer* TutorialGameMode::FindPlayerOf(const engine::Component* rider) const {
    if (!rider) {
        return nullptr;
    }
    return Manager().FindAirPlayer([rider](const AirPlayer& p) { return p.PlayerController() == rider; });
}

int TutorialGameMode::GetPlayerPlacement(const engine::Component* rider) const {
    if (_mState == GameStates::END) {
        return _standings.FinishedPlacement(rider);
    }
    return _standings.Ranking(rider);
}

float TutorialGameMode::GetPlayerProgress(const engine::Component* rider) const {
    return _standings.Progress(rider);
}

float TutorialGameMode::GetPlayerTime(const engine::Component* rider) const {
    const AirPlayer* player = FindPlayerOf(rider);
    return player ? player->RaceData().GetTotalRaceTime(false) : 0.0f;
}

std::vector<engine::Component*> TutorialGameMode::GetPlayingControllers() const {
    std::vector<engine::Component*> riders;
    for (const auto& ref : _byTime.empty() ? _standings.Playing() : _byTime) {
        if (engine::Component* rider = ref.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

// ---------------------------------------------------------------- the finish

bool TutorialGameMode::OnRaceCompleted(AirPlayer& player, bool& canContinue) {
    canContinue = false;
    AirPlayer* finished = &player;
    GameManager* manager = &Manager();  // the calls run on the manager's routines
    DelayedCall(c_finishUnreadyDelay, [finished, manager] { manager->RequestReadyChange(*finished, false); });
    RaceData& race = player.RaceData();
    race.StartNewLap();  // freezes the finished time
    race.SetRaceCompleted(true);
    int rank = 0;
    if (engine::Component* rider = player.PlayerController(); rider && !_standings.HasFinished(rider)) {
        rank = _standings.AppendFinished(*rider);
    }
    onPlayerFinishedRace.Raise(player, true, rank);
    engine::Ref<engine::Component> rider(player.PlayerController());
    DelayedCall(Settings().endWaitFinishLine, [this, finished, rider, rank] {
        PlaceOnPodium(*finished, rider, rank);
        Manager().RequestReadyChange(*finished, false);
    });
    return true;
}

// The finisher onto the podium's place of its rank; once it stands there its HUD shows the
// finish panel. Without a place (a track without "EndPodium") it stays where it stopped, with
// no finish panel.
void TutorialGameMode::PlaceOnPodium(AirPlayer& player, engine::Ref<engine::Component> rider, int rank) {
    engine::Component* finisher = rider.Get();
    if (finisher == nullptr || !_podium.HasPlaceFor(rank)) {
        return;
    }
    AirPlayer* arrived = &player;
    _podium.SendToPodium(*finisher, rank,
                         [this, arrived, rank] { OnPlayerArrivedAtEnd.Raise(*arrived, rank); });
}

// ---------------------------------------------------------------- results

void TutorialGameMode::CollectResults() {
    _byTime = _standings.Playing();
    std::stable_sort(_byTime.begin(), _byTime.end(), [this](const auto& a, const auto& b) {
        return GetPlayerTime(a.Get()) < GetPlayerTime(b.Get());
    });
    RaceResults results;
    results.mode = ModeName();
    results.track = _config.tutorialMap->mapName;
    results.laps = 1;
    // In finishing order (the riders who did not finish follow by their time).
    const auto& finished = _standings.Finished();
    for (std::size_t i = 0; i < finished.size(); ++i) {
        const engine::Component* rider = finished[i].Get();
        const AirPlayer* player = FindPlayerOf(rider);
        if (!rider || !player) {
            continue;
        }
        RaceResults::Entry entry;
        entry.nickname = player->Nickname();
        entry.uuid = player->Uuid();
        entry.placement = static_cast<int>(i) + 1;
        entry.time = GetPlayerTime(rider);
        entry.laps = std::min(player->RaceData().GetLapsCount(), 1);
        std::vector<RaceResults::Lesson> lessons;
        for (const Objective::Reached& reached : LessonsReached(*player)) {
            lessons.push_back({reached.id, reached.key});
        }
        entry.lessons = std::move(lessons);
        results.results.push_back(std::move(entry));
    }
    OnRaceResults.Raise(results);
}

std::vector<Objective::Reached> TutorialGameMode::LessonsReached(const AirPlayer& player) const {
    const engine::Component* rider = player.PlayerController();
    const Objective* objective = rider ? Objective::Of(*rider) : nullptr;
    return objective ? objective->History() : std::vector<Objective::Reached>{};
}

void TutorialGameMode::ShowResults() {
    std::vector<LocalBoardRider> rows;
    for (engine::Component* rider : GetPlayingControllers()) {
        LocalBoardRider row;
        row.controller = rider;
        row.placement = GetPlayerPlacement(rider);
        row.time = GetPlayerTime(rider);
        if (const AirPlayer* player = FindPlayerOf(rider)) {
            row.name = player->Nickname();
            row.color = player->Color();
        } else {
            row.playerFound = false;
        }
        rows.push_back(std::move(row));
    }
    BoardContext context =
        RaceBoards::MakeContext(Manager(), Scoreboards(), _boardRandom, GetCurrentMapData(),
                                [this](const RankingSetupContainer& board) { OnBoardCreated.Raise(board); });
    SetupLocalTimeSortedLeaderboard(rows, c_resultsDisplayTime, c_resultsDisplayTimePerRow, context);
    DelayedCall(Settings().endWaitForLeaderboards, [this] {
        Scoreboards().ShowAvailableScoreboards();
        SetCanUseCommands(true);
        for (AirPlayer* player : Manager().FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
            player->RefreshControllerView();  // the master's page offers the continue now
        }
    });
}

}  // namespace game
