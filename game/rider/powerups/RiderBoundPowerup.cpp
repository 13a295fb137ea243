/*
 * Keeps a box's colour, effect and model in line with its state and binds the box to the rider who
 * takes it. Pickup records the rider, lets the subclass's Acquire decide, then leaves the burst
 * and passes on to the base class. From then on RoutineOwner answers with the rider's component.
 */
#include "game/rider/powerups/RiderBoundPowerup.h"

#include "engine/render/ParticleEmitter.h"
#include "game/rider/powerups/PowerupBoxLook.h"
#include "game/rider/powerups/PowerupReceiver.h"
#include "game/services/FxDespownerHelper.h"
#include "game/services/PoolsManager.h"

namespace game {

namespace {

// Plays or stops the effect's emitters (the object's own and those below it).
void PlayEffect(engine::GameObject* effect, bool play) {
    if (effect == nullptr) {
        return;
    }
    for (engine::ParticleEmitter* emitter : effect->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        if (play) {
            emitter->Play(false);
        } else {
            emitter->Stop(false);
        }
    }
}

}  // namespace

void RiderBoundPowerup::Start() {
    const engine::Color color = BoxColor();
    if (engine::GameObject* effect = fx.Get()) {
        for (engine::ParticleEmitter* emitter :
             effect->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
            // Only the hue comes from the box; each emitter keeps its own alpha, so a faint effect
            // stays faint.
            emitter->SetStartColor(color.WithAlpha(emitter->StartColor().a));
        }
    }
    if (engine::GameObject* model = destructableObject.Get()) {
        if (auto* look = model->GetComponent<PowerupBoxLook>()) {
            look->SetColor(color);
        }
    }
    PlayEffect(fx.Get(), Visible() && !Despawning());
}

void RiderBoundPowerup::SetVisible(bool visible) {
    PickupPowerup::SetVisible(visible);
    if (engine::GameObject* model = destructableObject.Get()) {
        model->SetActive(visible);
    }
    if (engine::GameObject* effect = fx.Get()) {
        effect->SetActive(visible);
    }
    // A vanishing box that is shown again does not restart its emitters.
    PlayEffect(fx.Get(), visible && !Despawning());
}

void RiderBoundPowerup::Despawn() {
    if (Despawning()) {
        return;
    }
    PlayEffect(fx.Get(), false);
    if (engine::GameObject* effect = fx.Get()) {
        effect->SetActive(false);
    }
    PickupPowerup::Despawn();
}

bool RiderBoundPowerup::Pickup(IPowerupReceiver& rider) {
    // Set before Acquire runs, so that Rider() and RoutineOwner() already answer for this rider
    // inside it; a refusal has to undo both.
    _rider = &rider;
    _riderOwner = &rider.PowerupRoutineOwner();
    if (!Acquire(rider)) {
        // Not taken: the box stays on the track and belongs to nobody.
        _rider = nullptr;
        _riderOwner.Reset();
        return false;
    }
    if (engine::GameObject* burst =
            PooledSpawn(pickupFx, GetTransform().Position(), engine::kIdentityRotation)) {
        if (auto* helper = burst->GetComponent<FxDespownerHelper>()) {
            helper->SetFxColor(BoxColor());
        }
    }
    return PickupPowerup::Pickup(rider);
}

engine::Component& RiderBoundPowerup::RoutineOwner() {
    // Falls back to the box itself when nobody took it or the rider is gone, so the returned
    // reference is never null.
    engine::Component* owner = _riderOwner.Get();
    return owner != nullptr ? *owner : *this;
}

}  // namespace game
