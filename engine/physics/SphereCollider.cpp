/*
 * Keeps a ball's radius and builds a Bullet sphere from it for a given scale, announcing a change
 * only when the stored radius differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius = std::max(radius, 1e-3f);
    if (radius != _radius) {
        _radius = radius;
        ShapeChanged();
    }
}

std::shared_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives a sphere of 1.5.
    return std::make_shared<btSphereShape>(std::max(_radius * std::max({s.x, s.y, s.z}), 1e-3f));
}

}  // namespace engine
