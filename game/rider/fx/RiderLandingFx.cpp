/*
 * Spawns a pooled puff at the rider's position on landing, choosing its name by whether the
 * landing was safe.
 */
#include "game/rider/fx/RiderLandingFx.h"

#include "engine/core/Transform.h"
#include "game/services/PoolsManager.h"

namespace game {

void RiderLandingFx::Controller_OnLand(bool safe) {
    const RiderView* rider = Controller();
    const std::string& puff = !safe && !fallPuff.empty() ? fallPuff : landingPuff;
    if (rider == nullptr || puff.empty()) {
        return;
    }
    // The identity rotation keeps the rider's turn out of the puff.
    PooledSpawn(puff, rider->GetTransform().Position(), engine::kIdentityRotation);
}

}  // namespace game
