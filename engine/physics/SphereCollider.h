#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of Radius around Center (scaled by the object's largest scale axis).
class SphereCollider : public Collider {
  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

  private:
    float _radius = 0.5f;
};

}  // namespace engine
