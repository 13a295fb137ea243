/*
 * Spawns, dresses and removes the lobby's riders through the current mode, and projects where they
 * stand into the camera's picture. Places and camera are looked up by name among the loaded map's
 * anchors on each call, so nothing is kept from an earlier scene. Riders are found by the player's
 * address, so a player has to be removed before its object goes away. Each entry is a Ref that can
 * come back empty, and callers of Rider must expect null.
 */
#include "game/ui/screens/LobbyRiders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "game/content/MapManager.h"
#include "game/core/AirPlayer.h"
#include "game/race/LobbyScene.h"
#include "game/race/ModeWithLobbyRiders.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/services/TextFormat.h"

namespace game {

namespace {

// Null when there is no map manager, no anchor collection, or no anchor of that name.
engine::Transform* Anchor(const std::string& name) {
    MapManager* map = MapManager::Instance();
    TransformsCollection* anchors = map != nullptr ? map->MapTransformsCollection() : nullptr;
    engine::Transform* found = nullptr;
    if (anchors == nullptr || !anchors->TryGetTransfom(name, found)) {
        return nullptr;
    }
    return found;
}

float DitherOf(bool usable, float whenUsable) {
    return usable ? whenUsable : LobbyRiders::c_lockedDither;
}

}  // namespace

engine::Transform* LobbyRiders::Slot(int seat) {
    return Anchor(FormatText(LobbyScene::c_slotFormat, {std::to_string(seat)}));
}

engine::Camera* LobbyRiders::LobbyCamera() {
    engine::Transform* anchor = Anchor(LobbyScene::c_cameraName);
    return anchor != nullptr ? anchor->GetGameObject().GetComponent<engine::Camera>() : nullptr;
}

void LobbyRiders::Place(const AirPlayer& player, const Look& look, IModeWithLobbyRiders* mode) {
    // The old rider goes before the checks, so a player without a place or a mode ends up with
    // none rather than with an outdated one.
    Remove(player);
    engine::Transform* slot = Slot(player.PlayerId());
    if (slot == nullptr || mode == nullptr) {
        return;
    }
    engine::Component* spawned = mode->SpawnLobbyRider(*slot, look.character, look.color, look.board);
    if (spawned == nullptr) {
        return;
    }
    _riders[&player] = engine::Ref<engine::Component>(spawned);
    if (PlayerController* rider = Rider(player)) {
        // A locked character shows in its colours half-dithered; the rest as chosen.
        rider->OverrideBoard(look.board, DitherOf(look.boardUsable, -1.0f));
        // The colour override carries the lock of the character too: a usable colour on a locked
        // character still gets 0.5.
        rider->OverrideColor(look.color, DitherOf(look.characterUsable && look.colorUsable, -1.0f));
    }
}

// Changes the rider in place and does not read look.character; another character needs Place,
// which spawns a new rider.
void LobbyRiders::Dress(const AirPlayer& player, const Look& look) {
    if (PlayerController* rider = Rider(player)) {
        rider->OverrideBoard(look.board, DitherOf(look.boardUsable, 1.0f));
        rider->OverrideColor(look.color, DitherOf(look.characterUsable && look.colorUsable, 1.0f));
    }
}

void LobbyRiders::PlayReadyGesture(const AirPlayer& player, bool ready) {
    if (PlayerController* rider = Rider(player)) {
        rider->PlayGesture(ready ? PlayerController::Gesture::cheer : PlayerController::Gesture::nod);
    }
}

// The entry is erased even when its rider is already gone, so no empty reference stays behind.
void LobbyRiders::Remove(const AirPlayer& player) {
    auto it = _riders.find(&player);
    if (it == _riders.end()) {
        return;
    }
    if (engine::Component* rider = it->second.Get()) {
        engine::Destroy(rider->GetGameObject());
    }
    _riders.erase(it);
}

void LobbyRiders::Clear() {
    for (auto& [player, rider] : _riders) {
        if (engine::Component* alive = rider.Get()) {
            engine::Destroy(alive->GetGameObject());
        }
    }
    _riders.clear();
}

// Null both for a player without an entry and for one whose rider no longer exists.
PlayerController* LobbyRiders::Rider(const AirPlayer& player) const {
    auto it = _riders.find(&player);
    engine::Component* rider = it != _riders.end() ? it->second.Get() : nullptr;
    return rider != nullptr ? RiderOf(*rider) : nullptr;
}

std::optional<glm::vec2> LobbyRiders::ViewportPoint(const AirPlayer& player,
                                                    const engine::Camera& camera) const {
    const PlayerController* rider = Rider(player);
    if (rider == nullptr) {
        return std::nullopt;
    }
    // Where it stands: its start place (the rider's own position sways with its poses).
    const engine::Transform* start = rider->startPos.Get();
    const engine::Vec3 at = start != nullptr ? start->Position() : rider->GetTransform().Position();
    const engine::CameraView view = camera.View();
    // The projection uses a fixed 1280 by 720 picture, so the result is for a 16:9 view whatever
    // the window's size.
    const glm::vec4 clip = engine::ProjectionMatrix(view, {1280, 720}) * view.view * glm::vec4(at, 1.0f);
    // A point behind the camera would come out mirrored, and w at zero cannot be divided by.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    // Dividing by w gives -1..1, which is moved to 0..1: x of 1 with w of 4 gives 0.25 and then
    // 0.625.
    return glm::vec2{clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f};
}

}  // namespace game
