/*
 * Supplies a shared triangle mesh as a Bullet shape, directly at unit scale and through a scaling
 * wrapper otherwise.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// A scaled view of a shared mesh; keeps the mesh alive.
struct ScaledMesh {
    // Must stay declared before shape, which is built from this member and refers to its data.
    std::shared_ptr<TriangleMesh> mesh;
    btScaledBvhTriangleMeshShape shape;
    ScaledMesh(std::shared_ptr<TriangleMesh> m, const btVector3& scale)
        : mesh(std::move(m)), shape(&mesh->Shape(), scale) {}
};
}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<TriangleMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
    if (_mesh == nullptr) {
        // Without a mesh the shape is an empty compound, which touches nothing.
        return std::make_shared<btCompoundShape>();
    }
    if (glm::all(glm::epsilonEqual(scale, Vec3(1.0f), 1e-6f))) {
        return TriangleMesh::SharedShape(_mesh);
    }
    auto scaled = std::make_shared<ScaledMesh>(_mesh, ToBullet(scale));
    // The returned pointer addresses the inner shape but shares ownership of the whole ScaledMesh.
    return std::shared_ptr<btCollisionShape>(scaled, &scaled->shape);
}

}  // namespace engine
