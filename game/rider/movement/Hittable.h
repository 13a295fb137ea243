#pragma once

namespace game {

// A track obstacle a rider can smash (fences, bouncers): what the smash is worth to the
// rider's bonus charge.
class IHittable {
  public:
    virtual ~IHittable() = default;
    virtual float CoolnessFromHit() const = 0;
};

}  // namespace game
