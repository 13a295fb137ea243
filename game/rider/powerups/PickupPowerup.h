#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

class Cameraman;
class IPowerupReceiver;

// A box floating on the track. A rider that rides through its trigger takes it; the box
// then flies onto a fixed point of the rider and rides along until it is used up, and
// finally vanishes. TrickPowerup and PosePowerup say what taking it means.
class PickupPowerup : public engine::Component {
  public:
    float selfDestructTime = 1.0f;  // from the start of despawning to removal
    float attatchTime = 0.5f;       // duration of the flight onto the rider
    engine::Curve attatchPositionCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Collider> trigger;  // the trigger volume; switched off once taken
    engine::Event<> onDespawnStart;         // designer-wired reactions to despawning

    bool PickedUp() const { return _used; }
    bool Attached() const { return _attached; }
    bool Despawning() const { return _despawning; }
    // The flight onto the rider has ended.
    bool Ready() const { return _ready; }

    virtual bool Visible() const { return _visible; }
    virtual void SetVisible(bool visible) { _visible = visible; }
    // Moves the box onto the private layers of a player's camera, so only that player sees
    // it (a whole-subtree move; null: nothing).
    virtual void SetWorldLayers(const Cameraman* camera);
    // Starts the flight onto `point` (nothing while despawning or when already attached).
    virtual void AttachToTransform(engine::Transform* point);
    // Starts vanishing: removed selfDestructTime seconds later. Repeated calls do nothing.
    virtual void Despawn();
    // Runs a routine that belongs with the box (trick and pose boxes: with their rider).
    virtual engine::RoutineHandle StartAttachedRoutine(engine::Routine routine);

    // An object entered the trigger volume: a rider (tagged "Player", with a receiver)
    // takes the box unless it was taken already.
    void HandleTriggerEnter(engine::GameObject& other);
    void OnTriggerEnter(engine::Collider& other) override { HandleTriggerEnter(other.GetGameObject()); }

  protected:
    // What taking the box means; the base moves the box onto the rider's layers.
    virtual bool Pickup(IPowerupReceiver& rider);
    // The component the attached routine runs on.
    virtual engine::Component& RoutineOwner() { return *this; }

  private:
    static engine::Routine AttachRoutine(engine::Ref<PickupPowerup> box,
                                         engine::Ref<engine::Transform> point);
    engine::Routine DespawnRoutine(float delay);
    void StopAttachRoutine();

    bool _visible = true;
    bool _used = false;
    bool _attached = false;
    bool _despawning = false;
    bool _ready = false;
    engine::RoutineHandle _attRoutine;
    engine::Ref<engine::Component> _attRoutineOwner;
};

}  // namespace game
