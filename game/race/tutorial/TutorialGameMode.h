#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/race/TrackRaceMode.h"
#include "game/race/tutorial/Objective.h"
#include "game/race/tutorial/TutorialGameModeConfig.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// The tutorial: everybody who joined is seated in the lobby, the tutorial track loads,
// its intro flies over the course (skippable by holding the skip control), the count
// down, one lap through the track's lessons, each rider onto the podium as it
// finishes, the results, and the continue leads straight on to the next mode. Every
// rider who reaches the race counts as having done the tutorial. Placements go by the
// straight distance to the finish line. The racing flow is the racing modes'
// (TrackRaceMode); the tutorial adds the lessons, its places and screens, and where
// its continue and abandon lead.
class TutorialGameModeConfig::TutorialGameMode : public TrackRaceMode {
  public:
    explicit TutorialGameMode(const TutorialGameModeConfig& config);
    ~TutorialGameMode() override;

    // --- GameMode
    const MapDataConfig* GetCurrentMapData() const override { return _config.tutorialMap.get(); }
    void StartGameMode() override;
    void EndGameMode() override;
    // The tutorial has no setup of its own to go back to: the abandon leads to the mode
    // menu in every state.
    bool AbandonCommand(AirPlayer* player) override;
    // The riders in the race; fastest first once it has ended.
    std::vector<engine::Component*> GetPlayingControllers() const override;
    // One lap (the players' screens count none).
    int GetMaxLapCount() const override { return 1; }

    // The lessons the player's rider reached this race, in order.
    std::vector<Objective::Reached> LessonsReached(const AirPlayer& player) const;

  protected:
    GameStates SetupState() const override { return GameStates::SETUP_CHARACTERS; }
    void EnterSetup() override { EnterSetupCharacters(); }
    void EnterLoad() override;
    void EnterIntro() override;
    // END continued: on to the next mode.
    bool ContinueAfterRace(AirPlayer* player) override;
    void OnRiderReleased(AirPlayer& player) override;
    void OnPlayerFinished(AirPlayer& player, float time) override;
    void ScoreRace() override;
    void BuildEndBoards() override;
    std::optional<std::vector<RaceResults::Lesson>> LessonsOf(const AirPlayer& player) const override;

  private:
    void WatchObjective(AirPlayer& player, engine::Component& rider);

    const TutorialGameModeConfig& _config;
    // The riders by time, fastest first, once the race has ended.
    std::vector<engine::Ref<engine::Component>> _byTime;
    std::vector<engine::Subscription> _lessonSubs;  // per race: the riders' objectives
};

using TutorialGameMode = TutorialGameModeConfig::TutorialGameMode;

}  // namespace game
