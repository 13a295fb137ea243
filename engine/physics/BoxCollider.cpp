/*
 * Turns full edge lengths into a Bullet box, with a small minimum that keeps it from going flat.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
    const Vec3 positive = glm::max(glm::abs(size), Vec3(1e-3f));
    if (positive != _size) {
        _size = positive;
        ShapeChanged();
    }
}

std::shared_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
    // btBoxShape takes half extents: size 2 at scale 3 gives 3.
    return std::make_shared<btBoxShape>(ToBullet(glm::max(0.5f * _size * glm::abs(scale), Vec3(1e-3f))));
}

}  // namespace engine
