#include <algorithm>

#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/tutorial/TutorialGameMode.h"

namespace game {

// The tutorial's race: a finisher is let go of sooner, the results are ordered by time and
// name the lessons each rider reached, and the results list shows every rider.

namespace {
// From the finish to the player's first unready (the podium follows endWaitFinishLine after it).
constexpr float c_finishUnreadyDelay = 0.75f;
}  // namespace

void TutorialGameMode::OnPlayerFinished(AirPlayer& player, float /*time*/) {
    AirPlayer* finished = &player;
    GameManager* manager = &Manager();  // the call runs on the manager's routines
    DelayedCall(c_finishUnreadyDelay, [finished, manager] { manager->RequestReadyChange(*finished, false); });
}

std::vector<engine::Component*> TutorialGameMode::GetPlayingControllers() const {
    if (_byTime.empty()) {
        return TrackRaceMode::GetPlayingControllers();
    }
    std::vector<engine::Component*> riders;
    for (const auto& ref : _byTime) {
        if (engine::Component* rider = ref.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

// The race is over: the riders by time, the lesson lines cleared.
void TutorialGameMode::ScoreRace() {
    _byTime = Standings().Playing();
    std::stable_sort(_byTime.begin(), _byTime.end(), [this](const auto& a, const auto& b) {
        return GetPlayerTime(a.Get()) < GetPlayerTime(b.Get());
    });
    for (AirPlayer* player : Manager().FindAirPlayers()) {
        player->SetObjectiveText({});
    }
}

// The results list: every rider of the race, fastest first.
void TutorialGameMode::BuildEndBoards() {
    BuildLocalBoard(GetPlayingControllers());
}

std::vector<Objective::Reached> TutorialGameMode::LessonsReached(const AirPlayer& player) const {
    const engine::Component* rider = player.PlayerController();
    const Objective* objective = rider ? Objective::Of(*rider) : nullptr;
    return objective ? objective->History() : std::vector<Objective::Reached>{};
}

std::optional<std::vector<RaceResults::Lesson>> TutorialGameMode::LessonsOf(const AirPlayer& player) const {
    std::vector<RaceResults::Lesson> lessons;
    for (const Objective::Reached& reached : LessonsReached(player)) {
        lessons.push_back({reached.id, reached.key});
    }
    return lessons;
}

}  // namespace game
