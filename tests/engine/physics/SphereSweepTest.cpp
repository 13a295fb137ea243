/*
 * Checks SphereSweep against Bullet's own convex sweep on a bumpy triangle mesh. Both tests build
 * the same mesh and hand its shape and a pose to Run, which returns a Result and leaves distance,
 * point and normal in the sweep object. The first test compares 300 pseudo-random casts with
 * Bullet; the second uses casts whose outcome can be worked out by hand.
 */
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <gtest/gtest.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/SphereSweep.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {
namespace {

// A bumpy 40 x 40 m patch of 1 m cells, tilted like a slope.
std::shared_ptr<TriangleMesh> Bumps() {
    std::vector<glm::vec3> vertices;
    const int n = 40;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float x = static_cast<float>(i) - 20.0f;
            const float z = static_cast<float>(j) - 20.0f;
            // The slope and the bumps together keep every height within 0.3 * 20 + 0.8 = 6.8 m of
            // zero, which the start heights in the tests rely on.
            vertices.emplace_back(x, -0.3f * z + 0.8f * std::sin(0.9f * x) * std::cos(0.7f * z), z);
        }
    }
    std::vector<std::uint32_t> indices;
    const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Both triangles of a cell wind so that they face up: the z edge crossed with the x
            // edge gives +y.
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1),
                                           at(i + 1, j + 1)});
        }
    }
    return std::make_shared<TriangleMesh>(std::move(vertices), std::move(indices));
}

// Bullet's own sweep of a sphere against the mesh (the slow reference).
struct Reference : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
};

TEST(SphereSweepTest, AgreesWithBulletsConvexSweepOnABumpySlope) {
    const std::shared_ptr<TriangleMesh> mesh = Bumps();
    btCollisionObject object;
    object.setCollisionShape(&mesh->Shape());
    // A turned and shifted pose makes the comparison fail if the sweep mixes up world and mesh
    // space.
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(1, 2, 3));
    object.setWorldTransform(pose);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-12.0f, 12.0f);
    std::uniform_real_distribution<float> lean(-0.6f, 0.6f);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Every third sphere is wider than several 1 m cells, so it can touch many triangles at
        // once.
        const float radius = i % 3 == 0 ? 3.0f : 0.4f;
        // From 12 m up in mesh space even the 3 m sphere has its underside at 9 m, above the 6.8 m
        // limit, so StartsInside would be wrong for any cast.
        const glm::vec3 origin = ToGlm(pose * btVector3(across(random), 12.0f, across(random)));
        const glm::vec3 direction = glm::normalize(glm::vec3(lean(random), -1.0f, lean(random)));
        const float length = 20.0f;
        SphereSweep sweep;
        const SphereSweep::Result result = sweep.Run(mesh->Shape(), pose, origin, radius, direction, length);
        ASSERT_NE(result, SphereSweep::Result::StartsInside);

        btSphereShape sphere(radius);
        const btVector3 from = ToBullet(origin);
        const btVector3 to = ToBullet(origin + direction * length);
        Reference reference(from, to);
        btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &object,
                                            &mesh->Shape(), pose, reference, 0.0f);
        ASSERT_EQ(result == SphereSweep::Result::Hit, reference.hasHit()) << "cast " << i;
        if (reference.hasHit()) {
            ++hits;
            // Bullet reports a fraction of the path, so 0.25 of 20 m means 5 m.
            EXPECT_NEAR(sweep.distance, reference.m_closestHitFraction * length, 0.02f) << "cast " << i;
            EXPECT_NEAR(glm::distance(sweep.point, ToGlm(reference.m_hitPointWorld)), 0.0f, 0.05f)
                << "cast " << i;
            EXPECT_GT(glm::dot(sweep.normal, ToGlm(reference.m_hitNormalWorld.normalized())), 0.99f)
                << "cast " << i;
            // At contact the centre is one radius away from the touched point. This holds without
            // the reference, so the tolerance can be tighter.
            EXPECT_NEAR(glm::distance(origin + direction * sweep.distance, sweep.point), radius, 1e-3f);
        }
    }
    // Casts may leave the patch and miss, but agreement on misses alone would prove little.
    EXPECT_GT(hits, 250);
}

TEST(SphereSweepTest, StartingAgainstTheSurfaceIsToldApart) {
    const std::shared_ptr<TriangleMesh> mesh = Bumps();
    SphereSweep sweep;
    const btTransform pose = btTransform::getIdentity();
    // The surface here is about 0.18 m high, so a centre at 0.5 m is closer to it than the 1 m
    // radius.
    EXPECT_EQ(sweep.Run(mesh->Shape(), pose, {0.5f, 0.5f, 0.5f}, 1.0f, {0, -1, 0}, 5.0f),
              SphereSweep::Result::StartsInside);
    EXPECT_EQ(sweep.Run(mesh->Shape(), pose, {0, 30, 0}, 1.0f, {0, 1, 0}, 5.0f), SphereSweep::Result::Miss);
    EXPECT_EQ(sweep.Run(mesh->Shape(), pose, {0, 30, 0}, 1.0f, {0, -1, 0}, 5.0f), SphereSweep::Result::Miss)
        << "too short to reach";
    // Past the patch's edge the sphere meets the border edge with its side.
    ASSERT_EQ(sweep.Run(mesh->Shape(), pose, {20.5f, 5.0f, 0.0f}, 1.0f, {0, -1, 0}, 20.0f),
              SphereSweep::Result::Hit);
    EXPECT_NEAR(sweep.point.x, 20.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
