#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class AirPlayer;

// Runs designer-wired actions when a rider leaves the trigger volume on this object, telling them through
// `TargetAirPlayer()` which player it was (none outside the call, and none when no game manager runs).
class CollisionTriggerHelper : public engine::Component {
  public:
    engine::Event<> onTriggerEnter;

    static AirPlayer* TargetAirPlayer() { return _targetAirPlayer; }

    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Run(AirPlayer* target);

    static inline AirPlayer* _targetAirPlayer = nullptr;
};

}  // namespace game
