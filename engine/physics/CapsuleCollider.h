#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around Center along one local axis (Direction 0 = X, 1 = Y, 2 = Z); Height is the full length
// from cap to cap (at least twice the radius).
class CapsuleCollider : public Collider {
  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
