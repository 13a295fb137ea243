/*
 * Keeps a plane along the rail's centre line and turns a rider's push into motion along it plus a
 * pull toward it. RefreshFrom must run before ShiftByBalance, which starts from the stored centre.
 */
#include "game/rider/rails/RailPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/physics/BoxCollider.h"

namespace game {

namespace M = engine::MathOps;

void RailPlane::RefreshFrom(const engine::BoxCollider& box) {
    const engine::Transform& t = box.GetTransform();
    normal = M::SafeNormalize(t.Forward());
    point = t.TransformPoint(box.Center());
    initialPoint = point;
    thickness = box.Size().z * t.LossyScale().z;
}

void RailPlane::ShiftByBalance(float balance, bool goofy) {
    // Starting from initialPoint keeps repeated calls from adding up. A thickness of 0.5 and a
    // balance of 0.5 shift the plane by 0.4 * 0.5 = 0.2.
    point = initialPoint + normal * std::max(0.0f, thickness - 0.1f) * balance * (goofy ? -1.0f : 1.0f);
}

float RailPlane::Distance(const engine::Vec3& position) const {
    return std::abs(glm::dot(position - point, normal));
}

engine::Vec3 RailPlane::Pull(const PlayerControllerConfig& config, const engine::Vec3& push,
                             const engine::Vec3& position) const {
    const float signedDistance = glm::dot(position - point, normal);
    // Toward the plane; on the plane itself the direction does not matter (the pull is the curve at 0).
    const engine::Vec3 toPlane = normal * (signedDistance > 0.0f ? -1.0f : 1.0f);
    // The sign of this direction does not matter, as it enters the result twice. Being
    // perpendicular to up, it also drops the push's vertical part.
    const engine::Vec3 along = M::SafeNormalize(glm::cross(toPlane, engine::kVecUp));
    const float k = config.railAssistCurve.Evaluate(
        M::InverseLerp(0.0f, config.railAssistWidth, std::abs(signedDistance)));
    return along * glm::dot(push, along) + toPlane * k * config.railAssistSpeed;
}

}  // namespace game
