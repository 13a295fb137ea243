/*
 * Takes a box through stages that are entered once and never undone here: taken, attached, ready,
 * despawning. Entering the trigger marks the box as taken only if the virtual Pickup accepts the
 * rider. AttachToTransform starts a frame-by-frame flight that ends in ready, while Despawn stops
 * that flight and starts the timed removal. The flight may run on another component, so the one
 * that started it is remembered for stopping it.
 */
#include "game/rider/powerups/PickupPowerup.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/powerups/PowerupReceiver.h"

namespace game {

namespace M = engine::MathOps;

void PickupPowerup::SetWorldLayers(const Cameraman* camera) {
    // A negative WorldLayer() leaves the box on the layers it already has.
    if (camera != nullptr && camera->WorldLayer() >= 0) {
        GetGameObject().SetLayerRecursively(camera->WorldLayer());
    }
}

bool PickupPowerup::Pickup(IPowerupReceiver& rider) {
    SetWorldLayers(rider.PowerupCamera());
    return true;
}

void PickupPowerup::HandleTriggerEnter(engine::GameObject& other) {
    if (_used || !other.CompareTag("Player")) {
        return;
    }
    IPowerupReceiver* rider = other.GetComponent<IPowerupReceiver>();
    if (rider == nullptr) {
        return;
    }
    // A refusal leaves _used false and the trigger on, so a later entry can try again.
    _used = Pickup(*rider);
    if (_used) {
        if (engine::Collider* volume = trigger.Get()) {
            volume->SetEnabled(false);
        }
    }
}

engine::RoutineHandle PickupPowerup::StartAttachedRoutine(engine::Routine routine) {
    // RoutineOwner() may give a different answer later, and the routine has to be stopped on the
    // component that started it.
    _attRoutineOwner = &RoutineOwner();
    return _attRoutineOwner->StartRoutine(std::move(routine));
}

void PickupPowerup::StopAttachRoutine() {
    if (engine::Component* owner = _attRoutineOwner.Get()) {
        owner->StopRoutine(_attRoutine);
    }
    _attRoutineOwner.Reset();
}

void PickupPowerup::AttachToTransform(engine::Transform* point) {
    if (_despawning) {
        return;
    }
    StopAttachRoutine();
    if (_attached) {
        return;
    }
    _attached = true;
    _attRoutine = StartAttachedRoutine(AttachRoutine(this, point));
}

engine::Routine PickupPowerup::AttachRoutine(engine::Ref<PickupPowerup> box,
                                             engine::Ref<engine::Transform> point) {
    if (!box || !point) {
        co_return;
    }
    box->GetTransform().SetParent(point.Get(), true);
    // Read after parenting, so the start values are local to the point; zero offset, unit scale
    // and identity rotation then mean sitting exactly on it.
    const engine::Vec3 startPosition = box->GetTransform().LocalPosition();
    const engine::Vec3 startScale = box->GetTransform().LocalScale();
    const engine::Quat startRotation = box->GetTransform().LocalRotation();
    float time = 0.0f;
    // The routine may run on the rider: check the box (and the point) after every wait.
    while (time < box->attatchTime) {
        // With attatchTime 0.5 and the linear default curve, time 0.25 gives c = 0.5, halfway
        // there. An attatchTime of 0 skips the loop, so nothing is divided by zero.
        float c = box->attatchPositionCurve.Evaluate(time / box->attatchTime);
        engine::Transform& transform = box->GetTransform();
        transform.SetLocalPosition(M::Lerp(startPosition, engine::Vec3(0.0f), c));
        transform.SetLocalScale(M::Lerp(startScale, engine::Vec3(1.0f), c));
        transform.SetLocalRotation(M::Slerp(startRotation, engine::kIdentityRotation, c));
        time += box->GetClock().DeltaTime();
        co_await engine::NextFrame{};
        if (!box || !point) {
            co_return;
        }
    }
    box->_ready = true;
}

void PickupPowerup::Despawn() {
    if (_despawning) {
        return;
    }
    // Set before the event is raised, so a handler that calls Despawn again returns at once.
    _despawning = true;
    StopAttachRoutine();
    StartRoutine(DespawnRoutine(selfDestructTime));
    onDespawnStart.Raise();
}

engine::Routine PickupPowerup::DespawnRoutine(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Destroy(GetGameObject());
}

}  // namespace game
