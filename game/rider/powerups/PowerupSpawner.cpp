/*
 * Places a random box and, when a respawn time is set, keeps replacing it. Spawn and RespawnWatch
 * take turns: Spawn starts a watch, and the watch ends by calling Spawn, so each box has one
 * watch.
 */
#include "game/rider/powerups/PowerupSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void PowerupSpawner::Start() {
    Spawn();
}

void PowerupSpawner::Spawn() {
    if (prefabs.empty()) {
        if (!_reportedMissing) {
            _reportedMissing = true;
            engine::Log::Error("Powerup spawner '" + Name() + "' has no box templates; nothing spawned.");
        }
        // Leaving here starts no watch, so a spawner without templates stays idle.
        return;
    }
    const engine::Template& prefab =
        prefabs[static_cast<size_t>(Rng().Range(0, static_cast<int>(prefabs.size())))];
    if (!prefab.IsValid()) {
        engine::Log::Error("Powerup spawner '" + Name() + "' holds an empty box template.");
        return;
    }
    engine::GameObject& box =
        prefab.Instantiate(GetScene(), GetTransform().Position(), engine::kIdentityRotation);
    _currentPowerup = box.GetComponentInChildren<PickupPowerup>(true);
    if (!_currentPowerup) {
        engine::Log::Error("Powerup template " + prefab.FileName() + " has no box component.");
    } else if (prepareBox) {
        prepareBox(*_currentPowerup);
    }
    if (respawnTime > 0.0f) {
        StartRoutine(RespawnWatch());
    }
}

bool PowerupSpawner::CurrentStillValid() const {
    const PickupPowerup* box = _currentPowerup.Get();
    return box != nullptr && !box->IsDestroyPending() && !box->Attached() && !box->PickedUp() &&
           !box->Despawning();
}

engine::Routine PowerupSpawner::RespawnWatch() {
    co_await engine::WaitForSeconds(Rng().Range(0.0f, 1.0f));
    do {
        co_await engine::WaitForSeconds(respawnTime);
    } while (CurrentStillValid());
    // With a respawnTime of 5, a box taken 1 s after a look is noticed 4 s later and replaced 5 s
    // after that, 9 s in all.
    co_await engine::WaitForSeconds(respawnTime);
    Spawn();
}

}  // namespace game
