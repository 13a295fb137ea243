#pragma once

namespace engine {
class Component;
}

namespace game {

class Cameraman;
class PosePowerup;
class TrickPowerup;

// What a box needs from the rider that rides through it. The rider component implements
// it; a box finds it on the object of the collider that entered its trigger.
class IPowerupReceiver {
  public:
    virtual ~IPowerupReceiver() = default;

    // Takes the box's trick (false when the box holds none) and keeps the box attached.
    virtual bool AcquireTrick(TrickPowerup& box) = 0;
    // The same for a pose box.
    virtual bool AquirePose(PosePowerup& box) = 0;
    // The rider's follow camera: a taken box moves onto its private layers. May be null.
    virtual const Cameraman* PowerupCamera() const = 0;
    // Runs routines that must last as long as the rider (an attached box's flight).
    virtual engine::Component& PowerupRoutineOwner() = 0;
};

}  // namespace game
