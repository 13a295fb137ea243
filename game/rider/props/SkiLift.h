#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class AnimationController;
}

namespace game {

class Cameraman;
class CameraProfileOverride;
class IPropRider;

// The animated chair lift that carries riders from the finish back to the start between laps. Its animation
// (trigger "Start") raises "prepareSit" (riders sit down; from then on the lift is taken), "skiStop" (the
// chair leaves with the riders on it) and "sequenceComplete" (the lift is free again). The finish line seats
// riders, moves them onto the start lift and unseats them there; a rider keeps its seat on a lift.
class SkiLift : public engine::Component {
  public:
    struct Seat {
        engine::Ref<engine::Transform> seat;    // where a rider sits
        engine::Ref<engine::Transform> camPos;  // where that rider's camera stands
    };

    engine::Event<> OnPrepareSit;
    engine::Event<> OnSkiStop;
    engine::Event<> OnSequenceCompleted;

    engine::Ref<engine::AnimationController> anim;  // on the chair: the riders ride on its object
    std::vector<Seat> seats;
    engine::Ref<CameraProfileOverride> camOverride;

    // The seats "Seat_0".., with their camera points "CamPos_0".., below `chair` (as the track's lift rig
    // makes them), in order.
    static std::vector<Seat> SeatsBelow(const engine::Transform& chair);

    bool IsAvailable() const;
    bool HasOccupiedSeats() const;
    int OccupiedSeatCount() const;
    // The rider's seat here, else the free seat with the highest index, reserved for it. False (and both
    // outputs null) when the lift is full.
    bool GetAvailableSeat(IPropRider& rider, engine::Transform*& seatPos, engine::Transform*& cameraPos);
    void SetupCameraman(Cameraman* cameraman, engine::Transform* pos, engine::Transform* target,
                        bool warpCam);
    // Plays the lift for a rider that holds a seat here; `onComplete` runs at the end of the sequence
    // (at once on a lift without its animation).
    void SeatPlayer(IPropRider& rider, std::function<void()> onComplete, bool warpCam);
    // Moves every rider seated here onto its seat of `other` at once; this lift's seats are freed.
    void TransferPlayers(SkiLift& other, std::function<void()> onComplete);
    // Plays the lift to let its riders off: each starts its next lap as it stands up.
    void UnseatPlayers(std::function<void()> onComplete);

    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    struct Occupant {
        engine::Ref<engine::Component> owner;  // the rider's component: the entry is void once it is gone
        IPropRider* rider = nullptr;
        int seat = 0;
    };
    // One-shot handlers of one of the lift's events.
    struct OneShots {
        std::vector<engine::Subscription> subscriptions;
        void Add(engine::Event<>& event, std::function<void()> handler);
        void Fire(engine::Event<>& event);
    };

    void OnLiftEvent(std::string_view name);
    const Occupant* FindOccupant(const IPropRider& rider) const;
    std::vector<Occupant> LiveOccupants() const;
    // Plays the lift (trigger "Start"); a lift without its animation runs the whole sequence now.
    void StartSequence(const char* operation);

    engine::Subscription _evReceiver;
    bool _isAvailable = true;
    bool _seated = false;
    std::vector<Occupant> _occupiedSeats;
    OneShots _prepareSitOnce;
    OneShots _skiStopOnce;
    OneShots _sequenceCompleteOnce;
    engine::Vec3 _chairRestPosition{0.0f};
    engine::Quat _chairRestRotation = engine::kIdentityRotation;
};

// The player whose rider this is starts its next lap (nothing without a game manager or such a player).
void StartRidersNewLap(IPropRider& rider);

}  // namespace game
