#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of Size (full edge lengths in the object's local axes) around Center.
class BoxCollider : public Collider {
  public:
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

  private:
    Vec3 _size{1.0f};
};

}  // namespace engine
