/*
 * Builds a Bullet capsule along the chosen axis from a radius and a full height, both scaled by
 * the object.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 1e-3f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // The two axes across the capsule: direction 1 gives 2 and 0. The larger of their scales sets
    // the radius, as the cross-section must stay round.
    const int a = (_direction + 1) % 3;
    const int b = (_direction + 2) % 3;
    const float radius = std::max(_radius * std::max(s[a], s[b]), 1e-3f);
    // Bullet's height leaves out the caps: radius 0.5 and height 2 give 1.
    const float straight = std::max(_height * s[_direction] - 2.0f * radius, 0.0f);
    switch (_direction) {
        case 0:
            return std::make_shared<btCapsuleShapeX>(radius, straight);
        case 2:
            return std::make_shared<btCapsuleShapeZ>(radius, straight);
        default:
            return std::make_shared<btCapsuleShape>(radius, straight);
    }
}

}  // namespace engine
