/*
 * Drives the rider's particle effects from two sides. Controller callbacks start effects for
 * single events such as jumps, landings and tricks, tinting the coloured systems first where a
 * colour applies. Update instead compares the rider's current state with the cruise, boost and
 * turn conditions and starts or stops those effects to match. Both use Fx::Start, which either
 * plays for a set time or keeps an effect running until Stop.
 */
#include "game/rider/fx/PlayerFx.h"

#include <glm/glm.hpp>

#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "game/rider/RiderView.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"

namespace game {

namespace {

// The reference is taken by value so the routine owns its copy across the wait. It is resolved
// again afterwards because the emitter may be gone by then.
engine::Routine PlayFor(engine::Ref<engine::ParticleEmitter> system, float duration) {
    if (engine::ParticleEmitter* s = system.Get()) {
        s->Play(true);
    }
    co_await engine::WaitForSeconds(duration);
    if (engine::ParticleEmitter* s = system.Get()) {
        s->Stop(true);
    }
}

}  // namespace

void PlayerFx::Fx::Start(engine::Component& owner) const {
    engine::ParticleEmitter* system = psys.Get();
    if (system == nullptr) {
        return;
    }
    // A duration of 2 plays and stops 2 seconds later. With 0 the effect runs on, and the
    // IsPlaying test lets Update call Start repeatedly without restarting it.
    if (duration > 0.0f) {
        owner.StartRoutine(PlayFor(psys, duration));
    } else if (!system->IsPlaying()) {
        system->Play(true);
    }
}

void PlayerFx::Fx::Stop() const {
    if (engine::ParticleEmitter* system = psys.Get()) {
        system->Stop(true);
    }
}

void PlayerFx::Fx::SetColor(const engine::Color& color) const {
    TintParticleFx(psys.Get(), color);
}

// Accepts null, so callers can pass unresolved references straight through.
void PlayerFx::TintParticleFx(engine::ParticleEmitter* system, const engine::Color& color) {
    if (system == nullptr) {
        return;
    }
    system->SetStartColor(color);
    for (engine::ParticleEmitter* child :
         system->GetGameObject().GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        child->SetStartColor(color);
    }
}

void PlayerFx::Tint(const std::vector<engine::Ref<engine::ParticleEmitter>>& systems,
                    const engine::Color& color) {
    for (const auto& system : systems) {
        TintParticleFx(system.Get(), color);
    }
}

void PlayerFx::Controller_OnStartJump() {
    jump.Start(*this);
}

void PlayerFx::Controller_OnLand(bool safe) {
    if (!safe) {
        landFail.Start(*this);
        return;
    }
    // Charge earned in the air is still pending when the landing is announced.
    if (Controller() != nullptr && Controller()->GetTotalBonusSpeedChargeValue() > 0.0f) {
        // These systems may still wear the colour of the last trick or pose, so the default is put
        // back first.
        Tint(powerUpColoredFx, defaultPowerUpColor);
        landTrickSuccess.Start(*this);
    } else {
        landSuccess.Start(*this);
    }
}

void PlayerFx::Controller_OnTrickSuccess(const TrickConfig* trickDone, const PoseConfig* pose) {
    if (trickDone == nullptr && pose == nullptr) {
        return;
    }
    // The trick's colour wins when both are given. The pose is read only without a trick, and the
    // check above guarantees it exists then.
    Tint(trickColoredFx, trickDone != nullptr ? trickDone->color : pose->color);
    trick.Start(*this);
}

void PlayerFx::Controller_OnTrickAcquired(const TrickConfig* acquired) {
    // Null still plays the effect, in the default colour, whereas a null pose below plays nothing.
    Tint(powerUpColoredFx, acquired != nullptr ? acquired->color : defaultPowerUpColor);
    powerup.Start(*this);
}

void PlayerFx::Controller_OnPoseAquisitionUpdate(const PoseConfig* pose) {
    if (pose == nullptr) {
        return;  // the pose was dropped
    }
    Tint(powerUpColoredFx, pose->color);
    powerup.Start(*this);
}

bool PlayerFx::TurnSprays(const RiderView& rider) const {
    if (rider.IsGrounded()) {
        // After a failed landing speed decides, otherwise drag does. Failing this test does not
        // end the method: the finish condition below can still turn the spray on.
        if (rider.HasFailedLanding() ? rider.GetCurrentHorizontalSpeedValue() > 0.2f
                                     : rider.GetDragFactor() > turnTreshold) {
            return true;
        }
    }
    // Sliding to a stop after the finish.
    return rider.MovementDisabed() && !(rider.Seated() && rider.Action()) &&
           rider.GetAbsoluteHorizontalSpeedValue() > 0.3f;
}

void PlayerFx::Update(float /*dt*/) {
    const RiderView* rider = Controller();
    if (rider == nullptr) {
        return;
    }
    if (engine::Transform* marker = speedDirTransform.Get()) {
        const engine::Vec3 direction = rider->GetDirectionalSpeed();
        // A zero vector has no direction to look along, so a resting rider's marker keeps its last
        // rotation.
        if (glm::dot(direction, direction) > 0.0f) {
            marker->SetRotation(engine::MathOps::Look(direction, engine::kVecUp));
        }
    }
    const bool grounded = rider->IsGrounded();
    if (grounded && !rider->HasFailedLanding() && !rider->MovementDisabed()) {
        cruise.Start(*this);
    } else {
        cruise.Stop();
    }
    // A charge of exactly 0.1 or less counts as none, so the effect ends slightly before the
    // charge reaches 0.
    if (grounded && rider->GetBonusSpeedChargeValue() > 0.1f) {
        boost.Start(*this);
    } else {
        boost.Stop();
    }
    if (TurnSprays(*rider)) {
        turn.Start(*this);
    } else {
        turn.Stop();
    }
}

}  // namespace game
