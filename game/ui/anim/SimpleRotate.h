#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Subscription.h"

namespace game {

// A constant spinner: on the game's per-frame update its target turns by
// `rotationSpeed` degrees per second about x, y and z, in its own axes or the
// world's. Without `trasformOverride` it turns its own object, and only while that
// is shown (`visible`, and active in the scene).
class SimpleRotate : public engine::Component {
  public:
    enum class Space { Self, World };

    engine::Transform* trasformOverride = nullptr;
    engine::Vec3 rotationSpeed{0.0f};
    Space space = Space::Self;
    bool visible = true;

    void Start() override;
    void OnDestroy() override;
    // One turn of dt seconds (the game's update calls it).
    void Turn(float dt);

  private:
    engine::Subscription _update;
};

}  // namespace game
