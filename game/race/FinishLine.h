#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AirPlayer;
class IModeWithLaps;
class PlayerController;
class SkiLift;

// The finish line's trigger volume. A rider entering it ends a lap: the running
// mode decides whether another lap follows. Riders who go on are seated on a
// finish ski lift (one lift loads at a time; later riders walk in while it still
// has room, or queue for a fresh one), moved onto a start lift and let off there,
// which begins their new lap. Riders who are done coast to a stop.
class FinishLine : public engine::Component {
  public:
    // What a player's view of the finish banner shows (player id -1: the default
    // banner, used without players).
    struct Banner {
        std::string text;
        engine::Color color = engine::Color::White();
        bool visible = true;
    };

    SkiLift* CurrentlyRunningSkilift() const { return _runningLift.Get(); }
    void SetCurrentlyRunningSkilift(SkiLift* lift) { _runningLift = lift; }

    engine::Ref<engine::Transform> queueWarpPos;  // where riders wait for a busy lift
    // The lift templates, kept hidden; copies are made for each loading.
    engine::Ref<engine::GameObject> skiliftPrefabFinish;
    engine::Ref<engine::GameObject> skiliftPrefabStart;
    // Makes a shown copy of a lift template under the template's parent; none: no
    // lifts, so riders who go on wait seated.
    std::function<SkiLift*(engine::GameObject& prefab)> copyLift;
    // The pooled effect (its template's name) spawned when a rider crosses the line, at
    // `worldFxLapPoint` (none: the line itself); empty: no effect.
    std::string worldFxLap;
    engine::Ref<engine::Transform> worldFxLapPoint;
    float estimatedArrivalTime = 1.0f;
    float transferDelay = 2.0f;
    float lapTransitionDuration = 1.0f;

    const Banner& BannerFor(int playerId) const;
    // The lap effect on the player's private layer in its colour; no player: on the first
    // player's layer, in white.
    void SpawnLapFxForPlayer(const AirPlayer* player);
    // The player id whose banner changed.
    engine::Event<int> OnBannerChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void OnGameState(GameStates state);
    void SetBanner(int playerId, std::string text, engine::Color color, bool visible);
    engine::Routine EndRoutineFinish(engine::Ref<PlayerController> rider);
    engine::Routine EndRoutineTeleport(engine::Ref<PlayerController> rider);
    engine::Routine RestartLapRoutine(engine::Ref<PlayerController> rider, engine::Ref<SkiLift> oldLift);
    SkiLift* NewLift(const engine::Ref<engine::GameObject>& prefab);
    AirPlayer* PlayerOf(const PlayerController& rider) const;
    void CrossWithoutGame(PlayerController& rider);
    // No lift seat for a rider that goes on: it starts its next lap from its start place.
    void NextLapWithoutLift(PlayerController& rider);
    engine::Vec3 QueueOffset();

    engine::Ref<SkiLift> _runningLift;
    IModeWithLaps* _modeWithLaps = nullptr;
    engine::Subscription _stateSub;
    std::map<int, Banner> _banners;
    engine::Random _random{1};
};

}  // namespace game
