/*
 * Stages finished riders on the podium and keeps track of who is on it. PlaceControllerOnPodium
 * finds the place for a rank, notes the rider in _arriving and starts a warp; the warp's callback
 * runs Arrive, which moves the rider to _podiumControllers, fills in the place, poses the rider
 * and raises OnRiderPlaced. For a player, Arrive also hands the camera to the podium. Start blanks
 * the places and subscribes to the game state, whose END brings on the closing view and the last
 * cheers.
 */
#include "game/race/EndPodium.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiText.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/PodiumPlate.h"
#include "game/race/TrackAnchors.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/staging/RiderStaging.h"
#include "game/services/TimeText.h"

namespace game {

namespace {

constexpr const char* c_anchor = "EndPodium";

bool Holds(const std::vector<engine::Ref<RiderView>>& riders, const RiderView& pc) {
    return std::any_of(riders.begin(), riders.end(),
                       [&pc](const engine::Ref<RiderView>& rider) { return rider.Get() == &pc; });
}

}  // namespace

EndPodium* EndPodium::Find() {
    engine::Transform* anchor = TrackAnchors::Find(c_anchor);
    return anchor ? anchor->GetGameObject().GetComponent<EndPodium>() : nullptr;
}

void EndPodium::Start() {
    // Nobody stands on it yet: no times, names or cups, and the closing camera waits for the end.
    for (PodiumPlace& place : podiumPlaces) {
        if (engine::UiText* time = place.timeText.Get()) {
            time->SetText({});
        }
        if (PodiumPlate* plate = place.nameText.Get()) {
            plate->Hide();
        }
        if (engine::GameObject* cup = place.cup.Get()) {
            cup->SetActive(false);
        }
    }
    if (engine::GameObject* closing = endCameraCutscene.Get()) {
        closing->SetActive(false);
    }
    // Without a game manager nothing is subscribed, and the closing scene does not come by itself.
    if (GameManager* game = GameManager::Of(*this)) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) { OnGameStateChange(state); });
    }
}

void EndPodium::OnDestroy() {
    _stateSub.Reset();
}

// Null both when ModeOf gives no mode and when the mode does not rank, since dynamic_cast of a
// null pointer gives null.
IModeWithRanking* EndPodium::RankingMode() const {
    return dynamic_cast<IModeWithRanking*>(GameManager::ModeOf(*this));
}

const EndPodium::PodiumPlace* EndPodium::PlaceFor(int rank) const {
    for (const PodiumPlace& place : podiumPlaces) {
        // A place without a spawn point counts as missing, because the warp needs its position.
        // With duplicate ranks the first entry wins. The result points into podiumPlaces, so it is
        // valid only while that vector stays unchanged.
        if (place.rank == rank && place.spawnPoint) {
            return &place;
        }
    }
    return nullptr;
}

bool EndPodium::HasPlaceFor(int rank) const {
    return PlaceFor(rank) != nullptr;
}

std::vector<RiderView*> EndPodium::PodiumControllers() const {
    std::vector<RiderView*> riders;
    for (const engine::Ref<RiderView>& rider : _podiumControllers) {
        if (RiderView* pc = rider.Get()) {
            riders.push_back(pc);
        }
    }
    return riders;
}

bool EndPodium::OnPodiumOrOnItsWay(const RiderView& pc) const {
    return Holds(_podiumControllers, pc) || Holds(_arriving, pc);
}

bool EndPodium::PlaceControllerOnPodium(RiderView& pc, const engine::Color& /*color*/, int rank,
                                        std::function<void()> onWarp) {
    IModeWithRanking* ranking = RankingMode();
    if (ranking == nullptr) {
        return false;
    }
    if (rank == -1) {
        rank = ranking->GetPlayerPlacement(&pc);
    }
    const PodiumPlace* place = PlaceFor(rank);
    // A rider already sent here (a ghost that finished and is stopped again at the end) keeps its place.
    if (place == nullptr || OnPodiumOrOnItsWay(pc)) {
        return false;
    }
    RiderStaging& staging = pc.Staging();
    staging.DropPose();
    staging.DropTrick();
    // Noted before the warp starts, so a second call during the teleport is refused by
    // OnPodiumOrOnItsWay.
    _arriving.emplace_back(&pc);
    const engine::Transform& spawn = *place->spawnPoint;
    // The callback gets an index instead of the place's address: for the third entry the pointer
    // difference is 2. The address could dangle if podiumPlaces changed during the warp, whereas
    // the index is checked against the size on arrival.
    const size_t index = static_cast<size_t>(place - podiumPlaces.data());
    engine::Ref<EndPodium> self(this);
    engine::Ref<RiderView> rider(&pc);
    staging.WarpToPosition(
        spawn.Position(), spawn.Rotation(), teleportDration,
        [self, rider, index, onWarp = std::move(onWarp)] {
            EndPodium* podium = self.Get();
            RiderView* arrived = rider.Get();
            if (podium == nullptr || arrived == nullptr || index >= podium->podiumPlaces.size()) {
                return;
            }
            podium->Arrive(*arrived, podium->podiumPlaces[index], onWarp);
        },
        true);
    return true;
}

void EndPodium::Arrive(RiderView& pc, const PodiumPlace& place, const std::function<void()>& onWarp) {
    // Entries of riders destroyed on the way are swept out here too.
    std::erase_if(_arriving, [&pc](const engine::Ref<RiderView>& r) { return !r || r.Get() == &pc; });
    IModeWithRanking* ranking = RankingMode();
    PodiumStand stand;
    stand.rank = place.rank;
    // If the mode no longer ranks by the time the rider arrives, the time shown is that of 0
    // seconds.
    stand.time = FormatRaceTime(ranking ? ranking->GetPlayerTime(&pc) : 0.0f);
    if (engine::UiText* time = place.timeText.Get()) {
        time->SetText(stand.time);
    }
    if (engine::GameObject* cup = place.cup.Get()) {
        cup->SetActive(true);
    }
    _podiumControllers.emplace_back(&pc);

    const GameManager* game = GameManager::Of(*this);
    bool named = false;
    if (auto* ghost = dynamic_cast<GhostController*>(&pc)) {
        // In the colour of the seat it was recorded in, under the recorded name.
        const std::shared_ptr<const GhostData> recording = ghost->Recording();
        stand.ghost = true;
        // White remains when the ghost has no recording or there is no colour table to look up its
        // seat in.
        stand.color = engine::Color::White();
        if (recording) {
            const GhostData::Metadata& header = recording->RecordingMetadata();
            stand.name = header.playerName;
            if (const ColorsConfig* colors = game ? game->Services().colors : nullptr) {
                colors->TryGetColor(header.PlayerId, stand.color);
            }
        }
        ghost->SetVisibility(true);
        named = true;
    } else if (const AirPlayer* player = game ? game->FindAirPlayer([&pc](const AirPlayer& p) {
                   return p.PlayerController() == &pc;
               })
                                              : nullptr) {
        stand.name = player->Nickname();
        stand.color = player->Color();
        named = true;
        TakeOverCamera(pc, place);
    }
    // A rider that is neither a ghost nor a player's own still gets a time and a cup, but its
    // plate is not shown and the time's colour is left alone.
    if (named) {
        if (engine::UiText* time = place.timeText.Get()) {
            time->SetColor(stand.color);
        }
        if (PodiumPlate* plate = place.nameText.Get()) {
            // The name is free text, so it is escaped here to keep tags in it from being read as
            // formatting; OnRiderPlaced gets it unescaped.
            plate->Show(engine::EscapeRichText(stand.name), stand.color);
        }
    }

    RiderStaging& staging = pc.Staging();
    if (engine::GameObject* board = staging.GetCurrentBoard()) {
        board->SetActive(false);
    }
    // Cheering needs a rider that stands still; a frozen body stays on its step. In the regular stance
    // the body faces where the place turns it (towards the track).
    pc.SetMovementDisabed(true);
    staging.SetIsGoofy(false);
    staging.PlayGesture(RiderStaging::Gesture::cheer);
    staging.SetIsKinematic(true);
    // Listeners hear of the rider only once it is posed and frozen, and the caller's onWarp comes
    // after them. An empty std::function throws when called, hence the test.
    OnRiderPlaced.Raise(stand);
    if (onWarp) {
        onWarp();
    }
}

void EndPodium::TakeOverCamera(RiderView& pc, const PodiumPlace& place) {
    const PlayerController* rider = RiderOf(pc);
    Cameraman* camera = rider ? rider->CameramanInstance() : nullptr;
    if (camera == nullptr) {
        return;
    }
    if (PodiumPlate* plate = place.nameText.Get()) {
        plate->TurnTowards(place.cameraPov.Get());
    }
    if (overrideProfile) {
        camera->defaultProfile = overrideProfile;
    }
    camera->RemoveAllProfiles();  // the podium's view from now on, no take-over left
    // A scripted view, as on the lift: the racing camera's own framing and snow clearance stay out of it.
    camera->SetUsedAsCutsceneCamera(true);
    // Two different points: the member cameraPov is what the riders' cameras look at, while
    // place.cameraPov is where the camera for this place stands.
    camera->overrideLookAtTransform = cameraPov;
    if (const engine::Transform* pov = place.cameraPov.Get()) {
        camera->Warp(pov->Position(), pov->Rotation());
    }
    camera->targetTransform = place.spawnPoint;
}

void EndPodium::OnGameStateChange(GameStates state) {
    if (state != GameStates::END) {
        return;
    }
    if (engine::GameObject* closing = endCameraCutscene.Get()) {
        closing->SetActive(true);
    }
    engine::Transform* view = endGameCamera ? &endGameCamera->GetTransform() : nullptr;
    for (PodiumPlace& place : podiumPlaces) {
        if (PodiumPlate* plate = place.nameText.Get()) {
            plate->TurnTowards(view);
        }
    }
    StartRoutine(LastCheersRoutine());
}

engine::Routine EndPodium::LastCheersRoutine() {
    // A copy, because a rider arriving during the waits appends to _podiumControllers and could
    // invalidate the iterators of a loop over it. Late arrivals get their cheer in Arrive. With
    // three riders and a delay of 0.75 the cheers come at about 0.75, 1.5 and 2.25 seconds;
    // realtime waits keep that pace when game time is slowed.
    const std::vector<engine::Ref<RiderView>> riders = _podiumControllers;
    for (const engine::Ref<RiderView>& rider : riders) {
        co_await engine::WaitForSecondsRealtime(lastCheerDelay);
        if (RiderView* pc = rider.Get()) {
            pc->Staging().PlayGesture(RiderStaging::Gesture::cheer);
        }
    }
}

}  // namespace game
