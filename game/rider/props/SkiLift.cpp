/*
 * Runs a chair lift as a three-step sequence: a trigger starts the animation, and the event names
 * it raises drive sitting, leaving and finishing. Seating and unseating queue their work as
 * one-shot handlers on those steps and then start the sequence; a transfer moves riders between
 * two lifts at once, without it. A rider must hold a seat from GetAvailableSeat before SeatPlayer
 * accepts it. All of these share the list of occupants, in which an entry whose rider is gone
 * counts as free.
 */
#include "game/rider/props/SkiLift.h"

#include <string>
#include <utility>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/props/PropRider.h"

namespace game {

namespace {

constexpr std::string_view c_positionChannel = "Chair.position";
constexpr std::string_view c_rotationChannel = "Chair.rotation";

}  // namespace

void StartRidersNewLap(IPropRider& rider) {
    const engine::Component* component = &rider.PropRiderComponent();
    const GameManager* game = GameManager::Of(*component);
    if (game == nullptr) {
        return;
    }
    // The rider interface has no link to its player, so the player is found by comparing component
    // addresses.
    if (AirPlayer* player = game->FindAirPlayer(
            [component](const AirPlayer& p) { return p.PlayerController() == component; })) {
        player->RaceData().StartNewLap();
    }
}

std::vector<SkiLift::Seat> SkiLift::SeatsBelow(const engine::Transform& chair) {
    std::vector<Seat> found;
    // Numbering must run from 0 without gaps: with Seat_0, Seat_1 and Seat_3 the search ends at 2
    // and yields two seats.
    for (int i = 0;; ++i) {
        engine::Transform* seat = chair.Find("Seat_" + std::to_string(i));
        if (seat == nullptr) {
            break;
        }
        found.push_back(Seat{seat, chair.Find("CamPos_" + std::to_string(i))});
    }
    return found;
}

void SkiLift::OneShots::Add(engine::Event<>& event, std::function<void()> handler) {
    subscriptions.push_back(event.Subscribe(std::move(handler)));
}

// The local vector keeps the handlers subscribed through Raise and drops them on return, so each
// serves one firing while the event's ordinary subscribers stay.
void SkiLift::OneShots::Fire(engine::Event<>& event) {
    // Handlers added while the event runs belong to the next firing.
    std::vector<engine::Subscription> firing = std::move(subscriptions);
    subscriptions.clear();
    event.Raise();
}

void SkiLift::Start() {
    if (anim) {
        _evReceiver = anim->OnEvent.Subscribe([this](std::string_view name) { OnLiftEvent(name); });
        // The rest pose must be taken before LateUpdate first moves the chair, because the
        // animated values are offsets from it.
        _chairRestPosition = anim->GetTransform().LocalPosition();
        _chairRestRotation = anim->GetTransform().LocalRotation();
        if (seats.empty()) {
            seats = SeatsBelow(anim->GetTransform());
        }
    } else {
        engine::Log::Warning("ski lift '" + Name() + "' has no animation: its seats never move");
    }
}

void SkiLift::LateUpdate(float /*dt*/) {
    engine::AnimationController* controller = anim.Get();
    if (controller == nullptr) {
        return;
    }
    const engine::AnimationPose& pose = controller->Pose();
    engine::Transform& chair = controller->GetTransform();
    // Offsets are added to the rest pose, not to the current one, so they don't pile up over
    // frames: rest (0, 2, 0) with channel value (1, 0, 0) gives (1, 2, 0). A channel absent from
    // the pose leaves that part of the transform alone.
    if (pose.FindChannel(c_positionChannel) >= 0) {
        chair.SetLocalPosition(_chairRestPosition + pose.Vector(c_positionChannel));
    }
    if (pose.FindChannel(c_rotationChannel) >= 0) {
        chair.SetLocalRotation(_chairRestRotation * pose.Rotation(c_rotationChannel));
    }
}

void SkiLift::OnDestroy() {
    _evReceiver.Reset();
}

// One-shots run before the flags change, so a completion callback that asks IsAvailable during
// sequenceComplete does not yet see the lift freed. Other event names are ignored.
void SkiLift::OnLiftEvent(std::string_view name) {
    if (name == "prepareSit") {
        _prepareSitOnce.Fire(OnPrepareSit);
        _isAvailable = false;
        _seated = true;
    } else if (name == "skiStop") {
        _skiStopOnce.Fire(OnSkiStop);
    } else if (name == "sequenceComplete") {
        _sequenceCompleteOnce.Fire(OnSequenceCompleted);
        _isAvailable = true;
    }
}

// With one of two seats taken, the lift still takes a rider until prepareSit, then refuses until
// sequenceComplete. GetAvailableSeat does not check this flag.
bool SkiLift::IsAvailable() const {
    return _isAvailable && OccupiedSeatCount() < static_cast<int>(seats.size());
}

bool SkiLift::HasOccupiedSeats() const {
    return OccupiedSeatCount() > 0;
}

int SkiLift::OccupiedSeatCount() const {
    return static_cast<int>(LiveOccupants().size());
}

std::vector<SkiLift::Occupant> SkiLift::LiveOccupants() const {
    std::vector<Occupant> live;
    for (const Occupant& o : _occupiedSeats) {
        if (o.owner.IsAlive()) {
            live.push_back(o);
        }
    }
    return live;
}

// The address alone is not enough, since a new rider could be created where a dead one was. The
// result points into _occupiedSeats and holds only until that vector changes.
const SkiLift::Occupant* SkiLift::FindOccupant(const IPropRider& rider) const {
    for (const Occupant& o : _occupiedSeats) {
        if (o.rider == &rider && o.owner.IsAlive()) {
            return &o;
        }
    }
    return nullptr;
}

bool SkiLift::GetAvailableSeat(IPropRider& rider, engine::Transform*& seatPos,
                               engine::Transform*& cameraPos) {
    seatPos = nullptr;
    cameraPos = nullptr;
    // Seats of riders that have gone are free again.
    std::erase_if(_occupiedSeats, [](const Occupant& o) { return !o.owner.IsAlive(); });
    int seat = -1;
    // Asking again returns the seat already held and reserves nothing more.
    if (const Occupant* own = FindOccupant(rider)) {
        seat = own->seat;
    } else {
        // The scan runs from the last seat down: on a lift with three seats, riders get 2, 1 and
        // 0, and a fourth gets false.
        for (int i = static_cast<int>(seats.size()) - 1; i >= 0 && seat < 0; --i) {
            bool taken = false;
            for (const Occupant& o : _occupiedSeats) {
                taken = taken || o.seat == i;
            }
            if (!taken) {
                seat = i;
            }
        }
        if (seat < 0) {
            return false;
        }
        _occupiedSeats.push_back(Occupant{&rider.PropRiderComponent(), &rider, seat});
    }
    seatPos = seats[static_cast<size_t>(seat)].seat.Get();
    cameraPos = seats[static_cast<size_t>(seat)].camPos.Get();
    return true;
}

void SkiLift::SetupCameraman(Cameraman* cameraman, engine::Transform* pos, engine::Transform* target,
                             bool warpCam) {
    if (cameraman == nullptr) {
        return;
    }
    cameraman->SetOverride(camOverride.Get());
    cameraman->targetTransform = pos;
    cameraman->overrideLookAtTransform = target;
    cameraman->SetUsedAsCutsceneCamera(true);
    if (warpCam && pos != nullptr) {
        cameraman->Warp(pos->Position(), pos->Rotation());
    }
}

void SkiLift::StartSequence(const char* operation) {
    if (anim) {
        anim->SetTrigger("Start");
        return;
    }
    // Without its animation the lift's sequence passes at once, so its riders still
    // sit, stand up and start their laps, and whoever waits for it goes on.
    engine::Log::Error(std::string("ski lift '") + Name() + "' has no animation: its " + operation +
                       " passes at once");
    // The handlers run inside this call, so callers must add them before they start the sequence.
    OnLiftEvent("prepareSit");
    OnLiftEvent("skiStop");
    OnLiftEvent("sequenceComplete");
}

void SkiLift::SeatPlayer(IPropRider& rider, std::function<void()> onComplete, bool warpCam) {
    const Occupant* occupant = FindOccupant(rider);
    if (occupant == nullptr) {
        engine::Log::Warning("ski lift '" + Name() + "': a rider without a seat here cannot be seated");
        return;
    }
    const Seat& seat = seats[static_cast<size_t>(occupant->seat)];
    SetupCameraman(rider.CameramanInstance(), seat.camPos.Get(), &rider.PropRiderComponent().GetTransform(),
                   warpCam);
    // The handlers keep a copy of the owner reference, not the occupant pointer, because the list
    // may change before they run. The reference also tells them whether the raw rider pointer may
    // still be used.
    const engine::Ref<engine::Component> owner = occupant->owner;
    IPropRider* seated = &rider;
    if (_seated) {
        rider.SetAction(true);
    } else {
        _prepareSitOnce.Add(OnPrepareSit, [owner, seated] {
            if (owner.IsAlive()) {
                seated->Sit();
            }
        });
    }
    _skiStopOnce.Add(OnSkiStop, [this, owner, seated] {
        // A rider handed on to another lift before this stop stays where it went.
        if (owner.IsAlive() && anim && FindOccupant(*seated) != nullptr) {
            owner->GetTransform().SetParent(&anim->GetTransform(), true);
        }
    });
    _sequenceCompleteOnce.Add(OnSequenceCompleted, [onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
    StartSequence("seating");
}

void SkiLift::TransferPlayers(SkiLift& other, std::function<void()> onComplete) {
    for (const Occupant& o : LiveOccupants()) {
        engine::Transform* seat = nullptr;
        engine::Transform* cameraPoint = nullptr;
        // A rider already holding a seat on the other lift gets that one. If none is left, the
        // rider is not moved, yet it loses its seat here when the list is cleared below.
        if (!other.GetAvailableSeat(*o.rider, seat, cameraPoint) || seat == nullptr) {
            engine::Log::Warning("ski lift '" + other.Name() + "' has no seat left for a rider of '" +
                                 Name() + "'");
            continue;
        }
        engine::Transform& riderTransform = o.owner->GetTransform();
        riderTransform.SetParent(seat, true);
        o.rider->WarpToPosition(seat->Position(), seat->Rotation(), 0.0f, {}, true);
        if (Cameraman* cameraman = o.rider->CameramanInstance()) {
            cameraman->SetOverride(camOverride.Get());
            cameraman->targetTransform = cameraPoint;
            cameraman->overrideLookAtTransform = &riderTransform;
            if (cameraPoint != nullptr) {
                cameraman->Warp(cameraPoint->Position(), cameraPoint->Rotation());
            }
        }
    }
    // Clearing the list also keeps this lift's pending skiStop handlers from parenting the moved
    // riders to its chair, as they look each rider up here first.
    _occupiedSeats.clear();
    if (onComplete) {
        onComplete();
    }
}

void SkiLift::UnseatPlayers(std::function<void()> onComplete) {
    // This snapshot fixes who gets off: riders that take a seat after this call are not touched by
    // the handlers below.
    const std::vector<Occupant> riders = LiveOccupants();
    for (const Occupant& o : riders) {
        o.rider->ResetCameraman(true);
        o.rider->SetAction(false);
    }
    _prepareSitOnce.Add(OnPrepareSit, [riders] {
        for (const Occupant& o : riders) {
            if (o.owner.IsAlive()) {
                o.rider->SetSeated(false);
                StartRidersNewLap(*o.rider);
            }
        }
    });
    // Detaching waits for this later step, so a rider that stood up at prepareSit still moves with
    // its parent until the stop.
    _skiStopOnce.Add(OnSkiStop, [riders] {
        for (const Occupant& o : riders) {
            if (o.owner.IsAlive()) {
                o.owner->GetTransform().SetParent(nullptr, true);
                o.rider->SetIsKinematic(false);
            }
        }
    });
    _sequenceCompleteOnce.Add(OnSequenceCompleted, [onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
    StartSequence("unseating");
}

}  // namespace game
