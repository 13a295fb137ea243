/*
 * Handles a rider crossing the finish: the mode decides whether it goes on, and the line then lets
 * it coast to a stop or takes it by ski lift into the next lap. OnTriggerEnter starts
 * EndRoutineFinish or EndRoutineTeleport; the latter picks a lift, seats the rider, raises the lap
 * and hands over to RestartLapRoutine, which moves seated riders to a lift at the start and lets
 * them off. _runningLift, shared by the riders' routines, is the one finish lift that is loading.
 * Banners are kept per player id, with -1 used when there is no game manager.
 */
#include "game/race/FinishLine.h"

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/FinishBannerText.h"
#include "game/rider/PlayerController.h"
#include "game/rider/props/PropRider.h"
#include "game/rider/props/SkiLift.h"
#include "game/services/FxDespownerHelper.h"
#include "game/services/PoolsManager.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace {

constexpr float c_seatedSettleTime = 0.65f;
constexpr float c_idleBeforeLiftTime = 0.3f;
constexpr float c_walkToSeatTime = 1.1f;
constexpr float c_stoppedSpeed = 0.01f;
constexpr float c_queueSpread = 2.0f;

const FinishLine::Banner& NoBanner() {
    static const FinishLine::Banner none{{}, engine::Color::White(), false};
    return none;
}

}  // namespace

// An unknown id gets a shared hidden banner; find is used rather than operator[], which would
// insert an entry.
const FinishLine::Banner& FinishLine::BannerFor(int playerId) const {
    const auto it = _banners.find(playerId);
    return it != _banners.end() ? it->second : NoBanner();
}

void FinishLine::SetBanner(int playerId, std::string text, engine::Color color, bool visible) {
    _banners[playerId] = Banner{std::move(text), color, visible};
    OnBannerChanged.Raise(playerId);
}

void FinishLine::Awake() {
    for (const auto& prefab : {skiliftPrefabFinish, skiliftPrefabStart}) {
        if (engine::GameObject* lift = prefab.Get()) {
            lift->SetActive(false);
        }
    }
    // Null when the mode has no laps; the code then reports 0 laps and shows no lap banners after
    // a crossing.
    _modeWithLaps = dynamic_cast<IModeWithLaps*>(GameManager::ModeOf(*this));
    if (GameManager* game = GameManager::Of(*this); game && game->Services().random) {
        _random.Reseed(game->Services().random->Bits());
    }
}

void FinishLine::Start() {
    if (GameManager* game = GameManager::Of(*this)) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) { OnGameState(state); });
        // The state may already be GAME when the line starts, and the subscription alone would
        // miss that change and leave the players without banners.
        if (game->GameState() == GameStates::GAME) {
            OnGameState(GameStates::GAME);
        }
        return;
    }
    SetBanner(-1, "Lap\n 1/3", engine::Color::White(), true);
}

void FinishLine::OnDestroy() {
    _stateSub.Reset();
}

void FinishLine::OnGameState(GameStates state) {
    if (state != GameStates::GAME) {
        return;
    }
    const bool hasLaps = _modeWithLaps != nullptr;
    const int laps = hasLaps ? _modeWithLaps->GetMaxLapCount() : 0;
    for (AirPlayer* player :
         GameManager::Of(*this)->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        SetBanner(player->PlayerId(), FinishBannerText::AtStart(hasLaps, laps), player->Color(), true);
    }
}

AirPlayer* FinishLine::PlayerOf(const PlayerController& rider) const {
    GameManager* game = GameManager::Of(*this);
    if (!game) {
        return nullptr;
    }
    const engine::Component* component = &rider;
    return game->FindAirPlayer([component](const AirPlayer& p) { return p.PlayerController() == component; });
}

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    PlayerController* rider = other.GetGameObject().GetComponent<PlayerController>();
    if (!rider) {
        rider = PlayerController::GetControllerFromCollider(&other);
    }
    if (!rider) {
        return;
    }
    GameManager* game = GameManager::Of(*this);
    if (!game) {
        CrossWithoutGame(*rider);
        return;
    }
    GameMode* mode = GameManager::ModeOf(*this);
    // A seated rider is not counted: EndRoutineTeleport sets the seat flag before its first wait,
    // so riding the lift through the trigger does not finish another lap.
    if (!mode || rider->Seated()) {
        return;
    }
    AirPlayer* player = PlayerOf(*rider);
    if (!player || !player->IsPlaying()) {
        return;
    }
    PersistentData& data = player->PersistentStorage();
    const float lapTime = player->RaceData().GetCurrentLapTime();
    data.SetGameTimeExperience(data.GameTimeExperience() + static_cast<int>(std::trunc(lapTime)));
    bool canContinue = true;
    mode->OnRaceCompleted(*player, canContinue);
    SpawnLapFxForPlayer(player);
    // The routines run over many frames in which the rider may be destroyed, so they hold a Ref
    // and test it before using the rider again.
    const engine::Ref<PlayerController> riderRef(rider);
    if (canContinue) {
        StartRoutine(EndRoutineTeleport(riderRef));
    } else {
        StartRoutine(EndRoutineFinish(riderRef));
    }
    // The text and colour are stored again unchanged; only the visibility goes, until the next
    // lap's banner replaces them.
    const Banner& banner = BannerFor(player->PlayerId());
    SetBanner(player->PlayerId(), banner.text, banner.color, false);
}

void FinishLine::CrossWithoutGame(PlayerController& rider) {
    // A track run by itself: the lap goes on while the rider's run is being recorded.
    SetBanner(-1, BannerFor(-1).text, BannerFor(-1).color, false);
    GhostRecorder* recorder = rider.GetGameObject().GetComponent<GhostRecorder>();
    if (!recorder || !recorder->IsRecording()) {
        return;
    }
    SpawnLapFxForPlayer(nullptr);
    rider.Lap(0, 0, lapTransitionDuration);
    // Asked again because handling the lap may end the recording, in which case no lift ride
    // follows.
    if (recorder->IsRecording()) {
        StartRoutine(EndRoutineTeleport(engine::Ref<PlayerController>(&rider)));
    }
}

void FinishLine::SpawnLapFxForPlayer(const AirPlayer* player) {
    if (worldFxLap.empty()) {
        return;
    }
    const engine::Transform& at = worldFxLapPoint.IsAlive() ? *worldFxLapPoint.Get() : GetTransform();
    engine::GameObject* fx = PooledSpawn(worldFxLap, at.Position(), at.Rotation());
    if (!fx) {
        return;
    }
    const IPlayerSeat* seat = player && player->IsPlaying() ? player : nullptr;
    if (const int layer = WorldLayers::GetWorldLayer(seat); layer >= 0) {
        fx->SetLayerRecursively(layer);
    }
    if (auto* helper = fx->GetComponent<FxDespownerHelper>()) {
        helper->SetFxColor(player ? player->Color() : engine::Color::White());
    }
}

void FinishLine::NextLapWithoutLift(PlayerController& rider) {
    engine::Log::Error("Finish line '" + Name() +
                       "': no lift seat for a rider; it starts its lap from the start");
    // Undoes what EndRoutineTeleport set while waiting (seated, idle pose, movement off), since no
    // lift will do so. Movement comes back only after the rider has been put at the start.
    rider.SetIsKinematic(false);
    rider.SetSeated(false);
    rider.SetForcedIdlePose(false);
    AirPlayer* player = PlayerOf(rider);
    if (player) {
        const int laps = _modeWithLaps ? _modeWithLaps->GetMaxLapCount() : 0;
        rider.Lap(player->RaceData().GetLapsCount() + 1, laps, lapTransitionDuration);
        player->RaceData().StartNewLap();
    }
    rider.ResetPosition(false);  // the lap cleared the checkpoint: back to the start place
    rider.SetMovementDisabed(false);
    if (player && player->IsPlaying() && _modeWithLaps) {
        SetBanner(
            player->PlayerId(),
            FinishBannerText::AfterLap(player->RaceData().GetLapsCount(), _modeWithLaps->GetMaxLapCount()),
            player->Color(), true);
    }
}

engine::Routine FinishLine::EndRoutineFinish(engine::Ref<PlayerController> rider) {
    co_await engine::NextFrame{};
    if (!rider.IsAlive()) {
        co_return;
    }
    rider->SetMovementDisabed(true);
    // Awaited waits capture plain pointers into this frame only (no copied objects).
    const engine::Ref<PlayerController>* coasting = &rider;
    // The wait ends below a horizontal speed of 0.01 or when the rider is gone, which is tested
    // first because the Ref is then dereferenced.
    co_await engine::WaitUntil([coasting] {
        return !coasting->IsAlive() || (*coasting)->GetCurrentHorizontalSpeedValue() < c_stoppedSpeed;
    });
}

SkiLift* FinishLine::NewLift(const engine::Ref<engine::GameObject>& prefab) {
    // Null is a result callers must handle: EndRoutineTeleport falls back to NextLapWithoutLift,
    // RestartLapRoutine skips the transfer.
    if (!prefab.IsAlive() || !copyLift) {
        engine::Log::Error("Finish line '" + Name() + "' has no ski lift to copy");
        return nullptr;
    }
    SkiLift* lift = copyLift(*prefab.Get());
    // A fresh copy lists its seats when it starts, a frame later; riders take them now.
    if (lift && lift->seats.empty() && lift->anim) {
        lift->seats = SkiLift::SeatsBelow(lift->anim->GetTransform());
    }
    return lift;
}

engine::Vec3 FinishLine::QueueOffset() {
    // A random point of the unit disc, spread in the horizontal plane.
    const float angle = _random.Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly by area: a draw of 0.25 gives a radius of 0.5 * 2
    // = 1, the circle that holds a quarter of the disc. Without it riders would crowd the middle.
    const float radius = std::sqrt(_random.Value()) * c_queueSpread;
    return {std::cos(angle) * radius, 0.0f, std::sin(angle) * radius};
}

engine::Routine FinishLine::EndRoutineTeleport(engine::Ref<PlayerController> rider) {
    rider->SetSeated(true);
    co_await engine::WaitForSeconds(c_seatedSettleTime);
    if (!rider.IsAlive()) {
        co_return;
    }
    rider->SetMovementDisabed(true);
    rider->SetForcedIdlePose(true);
    co_await engine::WaitForSeconds(c_idleBeforeLiftTime);
    if (!rider.IsAlive()) {
        co_return;
    }

    // Choose the lift: walk in on the loading one while it has room, else a fresh copy.
    IPropRider& prop = PropRiderOf(*rider);
    // Tells only that some lift is loading, not that it has room. With a full one the rider still
    // goes to the queue, but holds a seat on a fresh copy that becomes _runningLift once the full
    // one is done. With none loading, the copy becomes the running lift at once.
    const bool walkIn = _runningLift.IsAlive();
    engine::Ref<SkiLift> lift;
    if (walkIn && _runningLift->IsAvailable()) {
        lift = _runningLift;
    } else {
        lift = NewLift(skiliftPrefabFinish);
        if (!walkIn) {
            _runningLift = lift;
        }
    }
    engine::Transform* seat = nullptr;
    engine::Transform* cameraPoint = nullptr;
    if (!lift.IsAlive() || !lift->GetAvailableSeat(prop, seat, cameraPoint) || !seat) {
        // Cleared only while nobody sits on it: a lift with riders aboard still has to keep others
        // waiting until its own completion callback.
        if (lift.IsAlive() && _runningLift.Get() == lift.Get() && !lift->HasOccupiedSeats()) {
            _runningLift = nullptr;  // a lift nobody can sit on loads nobody
        }
        NextLapWithoutLift(*rider);
        co_return;
    }
    const engine::Ref<engine::Transform> seatRef(seat);
    const engine::Ref<engine::Transform> cameraRef(cameraPoint);
    // A rider walking in reaches the queue point before it steps onto the seat.
    auto arrived = std::make_shared<bool>(!walkIn);
    // The flag is set before the liveness tests, so the wait below does not hang on a rider or
    // seat that is gone; the tests after that wait then end the routine.
    auto cameraOnLift = [rider, lift, seatRef, cameraRef, arrived] {
        *arrived = true;
        if (!rider.IsAlive() || !lift.IsAlive() || !seatRef.IsAlive()) {
            return;
        }
        if (engine::Transform* cam = cameraRef.Get()) {
            cam->LookAt(seatRef->Position());
        }
        lift->SetupCameraman(rider->CameramanInstance(), cameraRef.Get(), seatRef.Get(), true);
    };
    if (walkIn) {
        engine::Vec3 queue = queueWarpPos.IsAlive() ? queueWarpPos->Position() : GetTransform().Position();
        queue += QueueOffset();
        rider->WarpToPosition(queue, rider->GetTransform().Rotation(), estimatedArrivalTime, cameraOnLift,
                              true);
    } else {
        rider->SetForcedIdlePose(false);
        cameraOnLift();
    }
    // One finish lift loads at a time: the others queue.
    const engine::Ref<SkiLift>* mine = &lift;
    const bool* hasArrived = arrived.get();
    // Two conditions: the rider has reached the queue, and no other lift is loading. A rider on
    // the running lift passes on arrival, one with a fresh copy waits for the full lift to finish
    // or vanish. The raw pointers refer to data this routine's locals own, which stays in place
    // while it is suspended.
    co_await engine::WaitUntil([this, mine, hasArrived] {
        return *hasArrived && (!_runningLift.IsAlive() || _runningLift.Get() == mine->Get());
    });
    if (!rider.IsAlive() || !lift.IsAlive() || !seatRef.IsAlive()) {
        co_return;
    }

    _runningLift = lift;
    engine::Quat target = seatRef->Rotation();
    // Goofy riders are turned half round; multiplying on the right turns them about the seat's own
    // up axis, even if the seat is tilted.
    if (rider->IsGoofy()) {
        target = target * glm::angleAxis(glm::pi<float>(), engine::kVecUp);
    }
    auto seated = std::make_shared<bool>(false);
    // The lift calls back later; the line may be gone by then (its scene unloads).
    const engine::Ref<FinishLine> self(this);
    // Clears the loading slot only if it is still this lift's, so a late callback cannot free a
    // slot a newer lift has taken. The flag is shared because the callback may outlive this
    // routine.
    auto onLiftComplete = [self, lift, seated] {
        *seated = true;
        if (self.IsAlive() && self->_runningLift.Get() == lift.Get()) {
            self->_runningLift = nullptr;
        }
    };
    rider->SetForcedIdlePose(false);
    // A rider from the queue moves to the seat in 1.1 s and is then set on it exactly, at the
    // seat's position of that moment; a rider with no lift to queue for is warped there. Either
    // way it is made kinematic, with movement off, before SeatPlayer gets it.
    if (walkIn) {
        rider->ForceMoveToPosition(
            seatRef->Position(), target, c_walkToSeatTime, [rider, lift, seatRef, target, onLiftComplete] {
                if (!rider.IsAlive() || !lift.IsAlive() || !seatRef.IsAlive()) {
                    return;
                }
                rider->SetIsKinematic(true);
                rider->SetMovementDisabed(true);
                rider->SetSeated(true);
                rider->SetForcedIdlePose(true);
                rider->GetTransform().SetPositionAndRotation(seatRef->Position(), target);
                lift->SeatPlayer(PropRiderOf(*rider), onLiftComplete, false);
            });
    } else {
        rider->WarpToPosition(
            seatRef->Position(), target, estimatedArrivalTime,
            [rider, lift, onLiftComplete] {
                if (!rider.IsAlive() || !lift.IsAlive()) {
                    return;
                }
                rider->SetIsKinematic(true);
                rider->SetMovementDisabed(true);
                rider->SetSeated(true);
                lift->SeatPlayer(PropRiderOf(*rider), onLiftComplete, true);
            },
            false);
    }
    const bool* isSeated = seated.get();
    // The lift's callback may never come once the lift is destroyed, so its end also ends the
    // wait.
    co_await engine::WaitUntil([isSeated, mine] { return *isSeated || !mine->IsAlive(); });
    co_await engine::WaitForSeconds(transferDelay);
    if (!rider.IsAlive()) {
        co_return;
    }
    // Without a game manager no player is found and the lap is not raised here: CrossWithoutGame
    // has already called Lap for it. With one, the change of lifts begins halfway through the lap
    // transition.
    if (AirPlayer* player = PlayerOf(*rider)) {
        const int laps = _modeWithLaps ? _modeWithLaps->GetMaxLapCount() : 0;
        rider->Lap(player->RaceData().GetLapsCount() + 1, laps, lapTransitionDuration);
        co_await engine::WaitForSeconds(lapTransitionDuration * 0.5f);
    }
    StartRoutine(RestartLapRoutine(rider, lift));
}

engine::Routine FinishLine::RestartLapRoutine(engine::Ref<PlayerController> rider,
                                              engine::Ref<SkiLift> oldLift) {
    // Each rider taken up by a lift gets this routine, but a lift that is gone or has no occupied
    // seats is not transferred again.
    if (oldLift.IsAlive() && oldLift->HasOccupiedSeats()) {
        engine::Ref<SkiLift> startLift(NewLift(skiliftPrefabStart));
        if (startLift.IsAlive()) {
            auto transferred = std::make_shared<bool>(false);
            // Destroying the old lift must wait for this callback, as riders are still being moved
            // off it until then.
            oldLift->TransferPlayers(*startLift, [transferred] { *transferred = true; });
            const bool* done = transferred.get();
            co_await engine::WaitUntil([done] { return *done; });
            if (oldLift.IsAlive()) {
                engine::Destroy(oldLift->GetGameObject());
            }
            if (startLift.IsAlive()) {
                auto unseated = std::make_shared<bool>(false);
                startLift->UnseatPlayers([unseated] { *unseated = true; });
                const bool* off = unseated.get();
                const engine::Ref<SkiLift>* start = &startLift;
                // Also ends when the start lift is gone, as its callback may then never come.
                co_await engine::WaitUntil([off, start] { return *off || !start->IsAlive(); });
                co_await engine::WaitForSeconds(transferDelay);
                if (startLift.IsAlive()) {
                    engine::Destroy(startLift->GetGameObject());
                }
            }
        }
    }
    if (!rider.IsAlive()) {
        co_return;
    }
    if (!GameManager::Of(*this)) {
        SetBanner(-1, "Lap\n 3/4", engine::Color::Red(), true);
        co_return;
    }
    AirPlayer* player = PlayerOf(*rider);
    // Without laps or a playing seat the banner stays hidden, as OnTriggerEnter left it.
    if (!player || !player->IsPlaying() || !_modeWithLaps) {
        co_return;
    }
    SetBanner(player->PlayerId(),
              FinishBannerText::AfterLap(player->RaceData().GetLapsCount(), _modeWithLaps->GetMaxLapCount()),
              player->Color(), true);
}

}  // namespace game
