/*
 * Connects a racing mode to the end podium of the loaded track. FindOnTrack has to run first,
 * since the other member functions work on the podium it stored and answer null or false without
 * one. Arrivals are reported later through a callback, which is tied to the lifetime of this
 * object.
 */
#include "game/race/PodiumSteps.h"

#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/EndPodium.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/rider/camera/Cameraman.h"

namespace game {

void PodiumSteps::FindOnTrack() {
    _podium = EndPodium::Find();
    if (EndPodium* podium = _podium.Get()) {
        // Only after this is the podium certain to be active, whatever state the track left it in.
        podium->GetGameObject().SetActive(true);
    }
}

EndPodium* PodiumSteps::Podium() const {
    return _podium.Get();
}

bool PodiumSteps::HasPlaceFor(int rank) const {
    const EndPodium* podium = _podium.Get();
    return podium != nullptr && podium->HasPlaceFor(rank);
}

bool PodiumSteps::SendToPodium(engine::Component& rider, int rank, std::function<void()> onArrived) {
    EndPodium* podium = _podium.Get();
    RiderView* pc = RiderViewOf(rider);  // a player's rider or a ghost
    if (podium == nullptr || pc == nullptr) {
        return false;
    }
    // The callback holds a weak pointer to the token this object owns. Once the object is
    // destroyed the token expires, and a late arrival is dropped instead of calling into a mode
    // that is gone.
    std::weak_ptr<int> alive = _alive;
    // The podium picks the colour itself (the seat's, or the recorded seat's for a ghost).
    return podium->PlaceControllerOnPodium(*pc, engine::Color::White(), rank,
                                           [alive, onArrived = std::move(onArrived)] {
                                               if (!alive.expired() && onArrived) {
                                                   onArrived();
                                               }
                                           });
}

void PodiumSteps::FollowCamerasOff(const GameManager& game) {
    for (const AirPlayer* player : game.FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
        const PlayerController* rider = RiderOf(*player);
        // A playing player may have no rider, and a rider no cameraman; both are passed over.
        if (Cameraman* camera = rider ? rider->CameramanInstance() : nullptr) {
            camera->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace game
