#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

// Triangle geometry (track surfaces). Meant for static geometry and kinematic bodies: Bullet does not collide
// two triangle meshes with each other, and a dynamic body made of one tumbles oddly.
class MeshCollider : public Collider {
  public:
    const std::shared_ptr<TriangleMesh>& Mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<TriangleMesh> mesh);

    // Without a mesh the shape is empty (it touches nothing).
    std::shared_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;

  private:
    std::shared_ptr<TriangleMesh> _mesh;
};

}  // namespace engine
