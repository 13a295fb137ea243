/*
 * Tests the physics world directly on top of Bullet, without scenes or components. Helpers build
 * objects and place them; a test adds them to a world, steps it and reads poses, cast results or
 * the contact events of the latest step. The tests own the objects through unique_ptr while the
 * world only refers to them, so both orders of destruction have to work. Layers decide what casts
 * see and, through the collision matrix, which objects touch.
 */
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {
namespace {

// Takes half extents, so {1, 1, 1} is a cube two units wide. The object belongs to the caller and
// is in no world until it is added.
std::unique_ptr<PhysicsObject> Box(glm::vec3 halfExtents, glm::vec3 position, MotionType type, int layer = 0,
                                   bool trigger = false) {
    std::vector<ShapePart> parts{
        {std::make_shared<btBoxShape>(btVector3(halfExtents.x, halfExtents.y, halfExtents.z))}};
    auto object = std::make_unique<PhysicsObject>(std::move(parts), type, trigger, layer);
    // Sets the pose before the object enters a world. The quaternion lists w first, so (1, 0, 0,
    // 0) means no rotation.
    object->Teleport(position, glm::quat(1, 0, 0, 0));
    return object;
}

std::unique_ptr<PhysicsObject> Ball(float radius, glm::vec3 position, MotionType type, int layer = 0) {
    std::vector<ShapePart> parts{{std::make_shared<btSphereShape>(radius)}};
    auto object = std::make_unique<PhysicsObject>(std::move(parts), type, false, layer);
    object->Teleport(position, glm::quat(1, 0, 0, 0));
    return object;
}

// Reduces the events of the latest step to their kinds, in the order reported, for comparison with
// a literal list.
std::vector<ContactEvent::Kind> Kinds(const PhysicsWorld& world) {
    std::vector<ContactEvent::Kind> kinds;
    for (const ContactEvent& event : world.Events()) {
        kinds.push_back(event.kind);
    }
    return kinds;
}

TEST(PhysicsWorldTest, BallFallingOntoGroundComesToRestOnIt) {
    PhysicsWorld world;
    // Half a unit down with half height 0.5, so the surface is at y = 0 and the ball should rest
    // at its radius.
    auto ground = Box({50, 0.5f, 50}, {0, -0.5f, 0}, MotionType::Static);
    auto ball = Ball(0.5f, {0, 3, 0}, MotionType::Dynamic);
    world.Add(*ground);
    world.Add(*ball);
    for (int i = 0; i < 300; ++i) {
        world.Step();
    }
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
    // The height alone could also be met in passing; the low speed shows that the ball has
    // settled.
    EXPECT_LT(ball->Body()->getLinearVelocity().length(), 0.05f);
}

TEST(PhysicsWorldTest, RaycastHonoursMaskAndReportsClosest) {
    PhysicsWorld world;
    auto near = Box({1, 1, 1}, {0, 0, 5}, MotionType::Static, 3);
    auto far = Box({1, 1, 1}, {0, 0, 10}, MotionType::Static, 4);
    world.Add(*near);
    world.Add(*far);
    CastHit hit;
    // The direction has length 2 while the distance comes out as 4, to the near face at 5 - 1, so
    // distances are in world units and not in multiples of the direction.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, 30, PhysicsWorld::c_allLayers, hit));
    EXPECT_EQ(hit.object, near.get());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    // The normal faces back against the ray.
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The mask names only the far box's layer; the nearer box must not block the ray, and the face
    // at 10 - 1 = 9 is hit.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 30, 1u << 4, hit));
    EXPECT_EQ(hit.object, far.get());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 30, 1u << 5, hit));
    // The near face is 4 away, beyond a ray of 3.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 3.5f, PhysicsWorld::c_allLayers, hit)) << "too short";
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 30, PhysicsWorld::c_allLayers, hit)) << "no direction";
}

TEST(PhysicsWorldTest, CastsSkipTriggersUnlessAsked) {
    PhysicsWorld world;
    auto trigger = Box({1, 1, 1}, {0, 0, 5}, MotionType::Static, 0, true);
    world.Add(*trigger);
    CastHit hit;
    // The trigger lies right across the path, so the misses come from leaving out the last
    // argument, and the same casts with true succeed.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 30, PhysicsWorld::c_allLayers, hit));
    EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 30, PhysicsWorld::c_allLayers, hit));
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 30, PhysicsWorld::c_allLayers, hit, true));
    EXPECT_TRUE(world.SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 30, PhysicsWorld::c_allLayers, hit, true));
}

// A flat 2x2 quad grid spanning [-size, size] in X and Z at height y.
std::shared_ptr<TriangleMesh> Floor(float size, float y) {
    // Four corners and two triangles. The orders 0, 2, 1 and 0, 3, 2 turn the normals to +Y;
    // reversing them would make the floor face down.
    std::vector<glm::vec3> vertices{{-size, y, -size}, {size, y, -size}, {size, y, size}, {-size, y, size}};
    std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    return std::make_shared<TriangleMesh>(std::move(vertices), std::move(indices));
}

// The vertices already carry their height, so the object isn't moved after it is made. The shape
// is obtained from the shared mesh.
std::unique_ptr<PhysicsObject> MeshObject(const std::shared_ptr<TriangleMesh>& mesh, int layer) {
    std::vector<ShapePart> parts{{TriangleMesh::SharedShape(mesh)}};
    return std::make_unique<PhysicsObject>(std::move(parts), MotionType::Static, false, layer);
}

TEST(PhysicsWorldTest, SphereCastFindsClosestAndIgnoresWhatItStartsIn) {
    PhysicsWorld world;
    auto floor = MeshObject(Floor(20, 0), 1);
    auto rail = Box({0.2f, 0.2f, 5}, {3, 1, 0}, MotionType::Static, 2);
    world.Add(*floor);
    world.Add(*rail);
    CastHit hit;
    // Straight down onto the floor from 5 up: the sphere of radius 1 stops at height 1.
    ASSERT_TRUE(world.SphereCast({-5, 5, 0}, 1, {0, -1, 0}, 10, PhysicsWorld::c_allLayers, hit));
    EXPECT_EQ(hit.object, floor.get());
    // The distance is what the centre travels, from 5 down to 1, not how far away the surface is.
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Above the rail the rail is met first (its top at 1.2, the sphere stops at 2.2).
    ASSERT_TRUE(world.SphereCast({3, 5, 0}, 1, {0, -1, 0}, 10, PhysicsWorld::c_allLayers, hit));
    EXPECT_EQ(hit.object, rail.get());
    // The rail's top is at 1 + 0.2 = 1.2, the centre stops at 2.2, and 5 - 2.2 = 2.8.
    EXPECT_NEAR(hit.distance, 2.8f, 0.02f);
    // Masked to the floor only.
    ASSERT_TRUE(world.SphereCast({3, 5, 0}, 1, {0, -1, 0}, 10, 1u << 1, hit));
    EXPECT_EQ(hit.object, floor.get());
    // Starting inside the floor's reach (centre 0.5 above it): the floor is ignored, the rail beside is not.
    ASSERT_TRUE(world.SphereCast({1, 0.5f, 0}, 1, {1, 0, 0}, 10, PhysicsWorld::c_allLayers, hit));
    // At the start the sphere reaches x = 2 and the rail begins at 2.8, so the rail is not
    // overlapped and counts as a hit.
    EXPECT_EQ(hit.object, rail.get());
    // Away from the rail only the overlapped floor is left, so nothing is hit.
    EXPECT_FALSE(world.SphereCast({-5, 0.5f, 0}, 1, {-1, 0, 0}, 10, PhysicsWorld::c_allLayers, hit));
}

TEST(PhysicsWorldTest, SphereCastFirstHitInAnswersOnlyForWantedLayers) {
    PhysicsWorld world;
    auto floor = MeshObject(Floor(20, 0), 1);
    auto rail = Box({0.2f, 0.2f, 5}, {3, 1, 0}, MotionType::Static, 2);
    auto roof = Box({1, 0.1f, 1}, {3, 3, 0}, MotionType::Static, 1);
    world.Add(*floor);
    world.Add(*rail);
    // This mask says what can stop the sphere; the next one says which of those layers count as an
    // answer.
    const std::uint32_t ground = (1u << 1) | (1u << 2);
    const std::uint32_t rails = 1u << 2;
    CastHit hit;
    EXPECT_TRUE(world.SphereCastFirstHitIn({3, 5, 0}, 1, {0, -1, 0}, 10, ground, rails, hit));
    EXPECT_EQ(hit.object, rail.get());
    // The sphere does meet the floor here, but the floor's layer is not among the wanted ones, so
    // the answer is no.
    EXPECT_FALSE(world.SphereCastFirstHitIn({-8, 5, 0}, 1, {0, -1, 0}, 10, ground, rails, hit)) << "rail far";
    world.Add(*roof);  // a ground-layer box between the caster and the rail
    // The roof's top at 3.1 is met before the rail below it. A cast masked to the rails alone
    // would look through the roof and wrongly say yes.
    EXPECT_FALSE(world.SphereCastFirstHitIn({3, 5, 0}, 1, {0, -1, 0}, 10, ground, rails, hit));
    CastHit any;
    // The plain cast confirms that the roof is what stopped the sphere.
    ASSERT_TRUE(world.SphereCast({3, 5, 0}, 1, {0, -1, 0}, 10, ground, any));
    EXPECT_EQ(any.object, roof.get());
}

TEST(PhysicsWorldTest, TriggerEnterAndExitOnceEach) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto trigger = Box({1, 1, 1}, {0, 0, 0}, MotionType::Static, 0, true);
    auto ball = Ball(0.25f, {-3, 0, 0}, MotionType::Dynamic);
    world.Add(*trigger);
    world.Add(*ball);
    // Without gravity the ball runs straight from x = -3 through the trigger and out the other
    // side.
    ball->Body()->setLinearVelocity(btVector3(5, 0, 0));
    int enters = 0;
    int exits = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        // Events are read after each step, because the list describes that step alone.
        for (const ContactEvent& event : world.Events()) {
            enters += event.kind == ContactEvent::Kind::TriggerEnter;
            exits += event.kind == ContactEvent::Kind::TriggerExit;
            // Comparing two booleans with != is an exclusive or: exactly one side of the event
            // must be the trigger, in either position.
            EXPECT_TRUE((event.objectA == trigger->Id()) != (event.objectB == trigger->Id()));
            if (event.kind == ContactEvent::Kind::TriggerEnter) {
                EXPECT_EQ(exits, 0);
                // The first touch is near x = -1.25, at 1 + 0.25 from the centre, so the bound
                // leaves several steps of 0.1 before a late event fails.
                EXPECT_LT(ball->Position().x, -0.5f);
            }
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_NEAR(ball->Body()->getLinearVelocity().x(), 5.0f, 1e-4f) << "triggers do not push";
}

TEST(PhysicsWorldTest, CollisionEnterOnceWithNormalFromBTowardA) {
    PhysicsWorld world;
    auto ground = Box({10, 0.5f, 10}, {0, -0.5f, 0}, MotionType::Static);
    auto ball = Ball(0.5f, {0, 2, 0}, MotionType::Dynamic);
    world.Add(*ground);
    world.Add(*ball);
    int enters = 0;
    for (int i = 0; i < 150; ++i) {
        world.Step();
        for (const ContactEvent& event : world.Events()) {
            // Stricter than counting: a bounce or the long rest afterwards must not produce
            // another kind of event either.
            ASSERT_EQ(event.kind, ContactEvent::Kind::CollisionEnter);
            ++enters;
            // Has to precede the reads of points[0] below.
            ASSERT_GT(event.pointCount, 0);
            // Which object becomes A is left open. The sign is 1 when the ground is B and -1 when
            // the ball is.
            const float up = event.objectB == ground->Id() ? 1.0f : -1.0f;  // B's normal points toward A
            EXPECT_NEAR(event.points[0].normal.y, up, 1e-3f);
            EXPECT_NEAR(event.points[0].point.y, 0.0f, 0.05f);
            // The relative velocity is A's minus B's. With the ball as A it is negative; with the
            // ground as A it is positive and the sign of -1 turns it round.
            EXPECT_LT(event.relativeVelocity.y * up, -1.0f) << "A was moving into B";
        }
    }
    EXPECT_EQ(enters, 1);
}

TEST(PhysicsWorldTest, CollisionMatrixSeparatesLayersEvenForExistingPairs) {
    PhysicsWorld world;
    auto ground = Box({10, 0.5f, 10}, {0, -0.5f, 0}, MotionType::Static, 5);
    // Starts exactly in contact, so the pair already exists when the matrix is changed later.
    auto ball = Ball(0.5f, {0, 0.5f, 0}, MotionType::Dynamic, 6);
    world.Add(*ground);
    world.Add(*ball);
    for (int i = 0; i < 10; ++i) {
        world.Step();
    }
    EXPECT_NEAR(ball->Position().y, 0.5f, 0.03f);
    // The change must also reach a pair that is already touching, not just pairs formed
    // afterwards.
    world.Matrix().SetLayersCollide(5, 6, false);
    for (int i = 0; i < 50; ++i) {
        world.Step();
    }
    EXPECT_LT(ball->Position().y, -1.0f) << "falls through once the layers no longer collide";
    EXPECT_TRUE(world.Matrix().LayersCollide(6, 6));
    // Set as (5, 6) and read as (6, 5): the matrix is symmetric, and layer 6 still collides with
    // itself.
    EXPECT_FALSE(world.Matrix().LayersCollide(6, 5));
}

TEST(PhysicsWorldTest, KinematicBodyPushesDynamicOneAndStaticPairsAreNeverMade) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto pusher = Box({0.5f, 0.5f, 0.5f}, {0, 0, 0}, MotionType::Kinematic);
    auto ball = Ball(0.5f, {1.2f, 0, 0}, MotionType::Dynamic);
    auto wallA = Box({1, 1, 1}, {0, 5, 0}, MotionType::Static);
    auto wallB = Box({1, 1, 1}, {0.5f, 5, 0}, MotionType::Static);
    for (PhysicsObject* object : {pusher.get(), ball.get(), wallA.get(), wallB.get()}) {
        world.Add(*object);
    }
    for (int i = 1; i <= 20; ++i) {
        // Copies the current transform so that only the origin changes and the rotation stays.
        btTransform target = pusher->Bullet().getWorldTransform();
        target.setOrigin(btVector3(0.05f * static_cast<float>(i), 0, 0));
        // Teleport would place the body without a speed; this way a move of 0.05 per step can push
        // the ball.
        pusher->Bullet().setWorldTransform(target);  // a physics move: velocity comes from the step
        world.Step();
    }
    EXPECT_NEAR(pusher->Position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball->Position().x, 2.0f);
    // The walls overlap, yet neither can move, so there is nothing to solve between them; the same
    // goes for a kinematic body against a wall.
    EXPECT_FALSE(world.PairWanted(*wallA, *wallB));
    EXPECT_FALSE(world.PairWanted(*pusher, *wallA));
    EXPECT_TRUE(world.PairWanted(*pusher, *ball));
    // Of the overlapping objects only pusher and ball may form a pair; the refused walls must not
    // even be stored in Bullet's cache.
    EXPECT_EQ(world.Bullet().getPairCache()->getNumOverlappingPairs(), 1);
}

TEST(PhysicsWorldTest, RemovalForgetsPairsAndDestroyingAnAddedObjectIsSafe) {
    PhysicsWorld world;
    world.SetGravity({0, 0, 0});
    auto trigger = Box({1, 1, 1}, {0, 0, 0}, MotionType::Static, 0, true);
    auto ball = Ball(0.25f, {0, 0, 0}, MotionType::Dynamic);
    world.Add(*trigger);
    world.Add(*ball);
    world.Step();
    // Both objects are centred at the origin, so the first step already reports the enter.
    EXPECT_EQ(Kinds(world), std::vector{ContactEvent::Kind::TriggerEnter});
    ball.reset();  // leaves the world on destruction
    EXPECT_EQ(world.ObjectCount(), 1u);
    world.Step();
    // An exit event would name an object that no longer exists, so the pair is dropped silently.
    EXPECT_TRUE(world.Events().empty()) << "no exit for an object that is gone";
    auto late = std::make_unique<PhysicsWorld>();
    // An object belongs to one world at a time, so adding it here must take it out of the first.
    late->Add(*trigger);  // moves over from the first world
    EXPECT_EQ(world.ObjectCount(), 0u);
    late.reset();
    // The world is destroyed before the object this time and has to clear the object's link to it,
    // or the pointer would dangle.
    EXPECT_EQ(trigger->World(), nullptr);
}

}  // namespace
}  // namespace engine
