#pragma once

#include <functional>
#include <memory>

#include "engine/core/MathTypes.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace game {

class AirPlayer;
class GhostController;
class GhostData;

// What the racing modes ask of a rider, so the race rules stay apart from how a
// rider is made and moved. Every hook may be missing: a missing spawn gives no
// rider, the others then do nothing (or answer "not seated").
struct RaceRiderHooks {
    // A new rider for the player at the spawn point, frozen, cameras off, in the
    // split-screen slot viewSlot; null when it cannot be made.
    std::function<engine::Component*(AirPlayer& player, engine::Transform& spawnPoint, int viewSlot)> spawn;
    std::function<void(engine::Component& rider, bool enabled)> setMovementEnabled;
    std::function<bool(const engine::Component& rider)> seated;
    // Switches the rider's game and interface cameras on.
    std::function<void(engine::Component& rider)> enableCameras;
    // Sets the spawn slot the rider's ghost recording starts from.
    std::function<void(engine::Component& rider, int slot)> setRecordingStartSlot;
    std::function<void(engine::Component& rider)> cheer;
    // The rider's stance (goofy: right foot forward).
    std::function<void(engine::Component& rider, bool goofy)> setGoofy;
    // A ghost rider replaying the recording from the spawn point, stopped and hidden
    // until the race starts it; null when it cannot be made.
    std::function<GhostController*(std::shared_ptr<const GhostData> recording, engine::Transform& spawnPoint)>
        spawnGhost;
    // A rider standing at the anchor for show (the prize ceremony) in the catalogue's
    // character, colour and board: frozen, no camera, no sounds; null when it cannot be made.
    std::function<engine::Component*(engine::Transform& at, int character, int color, int board)>
        spawnShowRider;

    bool Seated(const engine::Component& rider) const { return seated && seated(rider); }
};

}  // namespace game
