#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace game {

// Turns an object at a constant speed (a spinning sign, a windmill on the track side).
class SimpleRotate : public engine::Component {
  public:
    enum class Space { Self, World };

    engine::Ref<engine::Transform> trasformOverride;  // the object to turn; own object when not set
    engine::Vec3 rotationSpeed{0.0f};                 // degrees per second about x, y, z
    Space space = Space::Self;
    bool visible = true;  // turning stops while false (an unseen spinner costs nothing)

    void Update(float dt) override;
};

}  // namespace game
