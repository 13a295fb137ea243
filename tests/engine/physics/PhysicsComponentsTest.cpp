/*
 * Runs physics through whole frames of the runtime and checks how bodies and colliders on game
 * objects show up in the simulated world. A shared fixture builds ground and balls, ticks in fixed
 * steps and gives listeners a journal for the trigger and collision calls they hear. Poses travel
 * both ways: a step writes results into transforms, and a transform moved by hand places the body.
 * Other tests cover which body a collider belongs to, what casts report under layer masks, and a
 * lookup from colliders to their owners.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Frames in these tests last exactly one physics step, so a count of ticks is also a count of
// steps; 50 of them make one second.
constexpr float c_step = PhysicsWorld::c_fixedStep;

// Writes what it hears as "<name>:<event>:<other object>".
class Listener : public Component {
  public:
    // Keeps a reference, so the journal must live as long as the component does.
    explicit Listener(std::vector<std::string>& journal) : _journal(journal) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("hit", *collision.collider);
        last = collision;
    }
    // A copy of the latest collision, so a test can examine it after the callback has returned.
    Collision last;

  private:
    // Starts with the name of the listener's own object, so both sides of one contact can share a
    // journal and still be told apart.
    void Note(const char* what, Collider& other) {
        _journal.push_back(Name() + ":" + what + ":" + other.Name());
    }
    std::vector<std::string>& _journal;
};

class PhysicsComponentsTest : public ::testing::Test {
  protected:
    Scene& scene() { return runtime.Scenes().ActiveScene(); }
    // Adds the system on first use and returns the same one to later callers.
    PhysicsScene& physics() { return scene().GetOrAddSystem<PhysicsScene>(); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Tick(c_step);
        }
    }
    // One unit high and centred at -0.5, which puts the top at y = 0. A ball of radius 0.5
    // therefore rests with its centre at 0.5.
    GameObject& Ground(int layer = 0) {
        GameObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(layer);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        return ground;
    }
    // Gravity stays on unless the test turns it off. The body is added before the collider, which
    // then becomes part of it.
    Rigidbody& Ball(const std::string& name, Vec3 position, float radius = 0.5f) {
        GameObject& ball = scene().CreateObject(name);
        ball.GetTransform().SetPosition(position);
        auto* body = ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>()->SetRadius(radius);
        return *body;
    }

    Runtime runtime;
    std::vector<std::string> journal;
};

TEST_F(PhysicsComponentsTest, BodyFallsThroughTheLoopAndBothSidesHearTheLandingOnce) {
    Ground().AddComponent<Listener>(journal);
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    auto* listener = ball.GetGameObject().AddComponent<Listener>(journal);
    Steps(150);
    // The transform and the body are checked separately, since the first is a copy written back
    // after the step.
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.03f) << "the step writes the body's pose back";
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.03f);
    std::vector<std::string> expected{"Ball:hit:Ground", "Ground:hit:Ball"};
    // Sorted because the order in which the two sides are told is not part of the expectation,
    // whereas the number of entries is.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, expected);
    ASSERT_GT(listener->last.contactCount, 0u);
    EXPECT_NEAR(listener->last.FirstContact().normal.y, 1.0f, 1e-3f)
        << "points from the ground toward the ball";
    // Seen from the listener: its own velocity minus the other's, so a ball falling onto resting
    // ground gives a negative y.
    EXPECT_LT(listener->last.relativeVelocity.y, -1.0f) << "the ball was falling onto the ground";
}

TEST_F(PhysicsComponentsTest, TriggerVolumeAndVisitorEachHearEnterAndExitOnce) {
    GameObject& gate = scene().CreateObject("Gate");
    auto* volume = gate.AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({2, 2, 2});
    gate.AddComponent<Listener>(journal);
    Rigidbody& ball = Ball("Ball", {-4, 0, 0}, 0.25f);
    ball.SetUseGravity(false);
    ball.GetGameObject().AddComponent<Listener>(journal);
    // In 100 steps, or two seconds, the ball goes from x = -4 to 6. With radius 0.25 it touches
    // the gate, which spans -1 to 1, between about -1.25 and 1.25.
    ball.SetVelocity({5, 0, 0});
    Steps(100);
    std::vector<std::string> expected{"Ball:enter:Gate", "Ball:exit:Gate", "Gate:enter:Ball",
                                      "Gate:exit:Ball"};
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, expected);
    EXPECT_NEAR(ball.Velocity().x, 5.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(PhysicsComponentsTest, KinematicMovesSweepAndPushWhileDynamicMovesPlace) {
    GameObject& pusherObject = scene().CreateObject("Pusher");
    auto* pusher = pusherObject.AddComponent<Rigidbody>();
    pusher->SetIsKinematic(true);
    pusherObject.AddComponent<BoxCollider>();
    Rigidbody& ball = Ball("Ball", {1.2f, 0, 0});
    ball.SetUseGravity(false);
    for (int i = 1; i <= 20; ++i) {
        // Moves 0.05 further per step of 0.02 s, which is where the expected 2.5 m/s comes from.
        pusher->MovePosition({0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusherObject.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->Velocity().x, 2.5f, 1e-3f) << "velocity comes from the move";
    // The ball started at rest at 1.2 without gravity, so the way past 2.0 can come only from the
    // push.
    EXPECT_GT(ball.Position().x, 2.0f);

    // Replaces the speed left over from the push, so the z travel below depends on this value
    // alone.
    ball.SetVelocity({0, 0, 3});
    ball.MovePosition({10, 0, 0});
    ball.MoveRotation(glm::angleAxis(glm::radians(90.0f), kVecUp));
    Steps(1);
    EXPECT_NEAR(ball.Position().x, 10.0f, 1e-4f);
    // One step at 3 m/s adds 0.06. A kinematic body would have read the jump to x = 10 as a speed;
    // a dynamic one keeps its own.
    EXPECT_NEAR(ball.Position().z, 3.0f * c_step, 1e-3f) << "placed, then moved on with its velocity";
    EXPECT_NEAR(glm::dot(ball.GetTransform().Forward(), kVecRight), 1.0f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, MotionLocksGravityAndHandMovedTransforms) {
    Rigidbody& floating = Ball("Floating", {0, 5, 0});
    floating.SetConstraints(kFreezePositionY | kFreezeRotation);
    // Spin set in spite of the rotation lock; the lock has to win for the orientation check below
    // to hold.
    floating.SetAngularVelocity({0, 3, 0});
    floating.SetVelocity({1, 0, 0});
    Rigidbody& weightless = Ball("Weightless", {10, 5, 0});
    weightless.SetUseGravity(false);
    Steps(50);
    EXPECT_NEAR(floating.Position().y, 5.0f, 1e-4f);
    // X is not locked: 1 m/s over 50 steps of 0.02 s gives 1.0.
    EXPECT_NEAR(floating.Position().x, 1.0f, 1e-3f);
    // A dot product near 1 between unit quaternions means the same orientation.
    EXPECT_NEAR(glm::dot(floating.Rotation(), kIdentityRotation), 1.0f, 1e-5f) << "no turning when locked";
    EXPECT_NEAR(weightless.Position().y, 5.0f, 1e-4f);

    weightless.SetVelocity({0, 0, 1});
    // Only the transform is written. The next step has to take it over as the body's new pose
    // instead of overwriting it with the old one.
    weightless.GetTransform().SetPosition({-20, 2, 0});  // a teleport by hand
    Steps(1);
    EXPECT_NEAR(weightless.Position().x, -20.0f, 1e-4f);
    EXPECT_NEAR(weightless.Velocity().z, 1.0f, 1e-4f) << "the velocity survives the teleport";
}

TEST_F(PhysicsComponentsTest, CastsNameTheColliderAndHonourMasks) {
    Ground(3);
    GameObject& rider = scene().CreateObject("Rider");
    rider.SetLayer(5);
    rider.GetTransform().SetPosition({0, 4, 0});
    auto* body = rider.AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject& board = rider.CreateChild("Board");
    board.GetTransform().SetLocalPosition({0, -1, 0});
    auto* capsule = board.AddComponent<CapsuleCollider>();
    // Direction 2 is the Z axis, so the capsule lies flat. Its top is at 4 - 1 + 0.2 = 3.2;
    // standing upright with height 1.6 it would reach 3.8.
    capsule->SetDirection(2);
    capsule->SetRadius(0.2f);
    capsule->SetHeight(1.6f);
    // Runs one frame without letting time pass, ahead of the casts.
    runtime.Tick(0.0f);

    CastHit hit;
    // Layer 5 was set on Rider, not on Board: while a collider is part of a body, the layer of the
    // body's object decides whether a mask finds it.
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 30, 1u << 5, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), body) << "a child collider is a part of the body above it";
    EXPECT_NEAR(hit.point.y, 3.2f, 1e-3f);
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 30, 1u << 3, hit));
    EXPECT_EQ(hit.collider->Name(), "Ground");
    EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);
    // Both layers are allowed here, so the capsule is reported because it is met before the
    // ground.
    ASSERT_TRUE(physics().SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 30, (1u << 3) | (1u << 5), hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 30, 1u << 4, hit));

    // No tick follows, so switching a collider off or on must reach the next cast at once.
    capsule->SetEnabled(false);
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 30, (1u << 3) | (1u << 5), hit));
    EXPECT_EQ(hit.collider->Name(), "Ground") << "a disabled collider is out of the world";
    capsule->SetEnabled(true);
    // The body is disabled, not removed; the capsule must drop its attachment and still be found.
    body->SetEnabled(false);
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 30, PhysicsWorld::c_allLayers, hit))
        << "without its body the collider stays as static geometry (on its own object's layer)";
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(capsule->AttachedRigidbody(), nullptr);
}

TEST_F(PhysicsComponentsTest, TriggerOnAMovingBodyFollowsItAndMeetsStaticGeometry) {
    GameObject& wall = scene().CreateObject("Wall");
    wall.GetTransform().SetPosition({2, 0, 0});
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<Listener>(journal);
    GameObject& box = scene().CreateObject("Box");
    auto* body = box.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* volume = box.AddComponent<SphereCollider>();
    // As a trigger the sphere reports the wall but isn't stopped by it, so it covers the full 4
    // units.
    volume->SetIsTrigger(true);
    box.AddComponent<Listener>(journal);
    body->SetVelocity({4, 0, 0});
    Steps(50);  // one second: through the wall to x = 4
    EXPECT_NEAR(body->Position().x, 4.0f, 0.01f);
    CastHit hit;
    // The final true lets the ray report trigger volumes, which are otherwise skipped. It comes
    // straight down at x = 4, where the sphere should be by now.
    ASSERT_TRUE(physics().Raycast({4, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::c_allLayers, hit, true));
    EXPECT_EQ(hit.collider, volume) << "the volume moved with its body";
    std::vector<std::string> expected{"Box:enter:Wall", "Box:exit:Wall", "Wall:enter:Box", "Wall:exit:Box"};
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, expected);
}

TEST_F(PhysicsComponentsTest, FastSmallBodyDoesNotPassThroughThinGround) {
    GameObject& floor = scene().CreateObject("Floor");
    auto* mesh = floor.AddComponent<MeshCollider>();
    // Two triangles forming a flat square without thickness. Their index order makes the normals
    // point up, toward the falling pebble.
    mesh->SetMesh(std::make_shared<TriangleMesh>(
        std::vector<Vec3>{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
    Rigidbody& pebble = Ball("Pebble", {0, 3, 0}, 0.1f);
    pebble.SetVelocity({0, -60, 0});  // 1.2 m a step, six times its size
    // At 1.2 m a step, positions tested only at step ends would be 1.8, 0.6 and -0.6, with none
    // touching the floor. The path between them has to be checked too.
    Steps(20);
    EXPECT_GT(pebble.Position().y, 0.0f);
}

TEST_F(PhysicsComponentsTest, InnerBodyTakesItsCollidersFromTheOuterOne) {
    GameObject& cart = scene().CreateObject("Cart");
    cart.AddComponent<Rigidbody>()->SetIsKinematic(true);
    cart.AddComponent<BoxCollider>();
    GameObject& wheel = cart.CreateChild("Wheel");
    wheel.GetTransform().SetLocalPosition({3, 0, 0});
    auto* tyre = wheel.AddComponent<SphereCollider>();
    // Wheel has no body of its own yet, so the search goes up to the cart, which then has two
    // parts: its box and the tyre.
    ASSERT_EQ(tyre->AttachedRigidbody(), cart.GetComponent<Rigidbody>());
    EXPECT_EQ(cart.GetComponent<Rigidbody>()->Object()->PartCount(), 2);
    // Adding the nearer body moves the tyre over immediately, with no tick, and both part counts
    // must follow.
    auto* axle = wheel.AddComponent<Rigidbody>();
    axle->SetIsKinematic(true);
    EXPECT_EQ(tyre->AttachedRigidbody(), axle);
    EXPECT_EQ(axle->Object()->PartCount(), 1);
    EXPECT_EQ(cart.GetComponent<Rigidbody>()->Object()->PartCount(), 1) << "the cart let the wheel go";
}

TEST_F(PhysicsComponentsTest, RegistryFindsOwnersAndForgetsDestroyedOnes) {
    GameObject& rider = scene().CreateObject("Rider");
    auto* collider = rider.AddComponent<SphereCollider>();
    auto* owner = rider.AddComponent<Listener>(journal);
    GameObject& prop = scene().CreateObject("Prop");
    auto* stranger = prop.AddComponent<SphereCollider>();
    ColliderRegistry<Listener> registry;
    registry.Register(*collider, *owner);
    EXPECT_EQ(registry.Find(collider), owner);
    // A collider that was not registered, like a null one, gives null, so callers can pass on
    // whatever a cast returned.
    EXPECT_EQ(registry.Find(stranger), nullptr);
    EXPECT_EQ(registry.Find(nullptr), nullptr);
    Destroy(owner);
    runtime.Tick(0.0f);
    EXPECT_EQ(registry.Find(collider), nullptr) << "a destroyed owner reads as absent";
    // The collider is the key and is still alive, so its entry can be removed although the owner
    // is gone.
    registry.Unregister(*collider);
    EXPECT_EQ(registry.Size(), 0u);
}

}  // namespace
}  // namespace engine
