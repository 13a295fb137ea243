/*
 * Tests what a rider's contact does to breakable and bouncing obstacles: whether they break, what
 * speed the hit costs, what appears in the scene and which sounds belong to it. Most tests call
 * HandleRiderContact directly with an invented contact. The stub rider takes push, vertical and
 * railing as input and shows the outcome in smashed and velocity. One test reaches the same result
 * through colliders and physics steps.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/rider/props/Bounceable.h"
#include "game/rider/props/Destructable.h"
#include "game/rider/props/HittableSounds.h"
#include "game/rider/props/ObstacleImpact.h"
#include "tests/game/rider_props/PropRiderStub.h"

namespace game {
namespace {

using testing::PropRiderStub;

// A fresh scene with a tagged stub rider, so nothing broken in one case reaches the next. Members
// initialise in declaration order and each needs the one before it (runtime, scene, riderObject,
// rider), so they must not be reordered.
struct Slope {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& riderObject = scene.CreateObject("Rider");
    PropRiderStub* rider = riderObject.AddComponent<PropRiderStub>();

    Slope() { riderObject.SetTag("Player"); }
    Destructable* Fence(engine::Vec3 position = {0, 0, 5}) {
        engine::GameObject& fence = scene.CreateObject("Fence");
        fence.GetTransform().SetPosition(position);
        auto* destructable = fence.AddComponent<Destructable>();
        // The tables below are built on this minimum of 5: it is both the speed needed to break
        // the fence and the most that a hit takes away.
        destructable->SetMinimumImpactVelocity(5.0f);
        destructable->destructionCoolness = 0.25f;
        return destructable;
    }
    engine::GameObject* Find(std::string_view name) const { return scene.Find(name); }
};

// The caller must keep the returned template alive while obstacles use it, since they are given
// only its address.
engine::Template ParseTemplate(const char* text) {
    auto parsed = engine::Template::Parse(text, "test.json");
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    return std::move(parsed.Value());
}

// Contact normals point from the rider into the obstacle (+z here: the fence stands downhill).
TEST(ObstaclesTest, BreaksOnAHardHitOrFromARailOnly) {
    struct Case {
        const char* what;
        engine::Vec3 push;
        engine::Vec3 normal;
        bool railing;
        bool breaks;
    };
    // What counts is the part of the push along the flattened normal, and a value equal to the
    // minimum breaks. {12, 0, 4} is fast overall but aims only 4 at the fence. The tilted normal
    // flattens to {0, 0, 1}, so all 6 count; unflattened it would give 6 * 0.6 = 3.6 and fail. On
    // a rail the minimum does not apply: {3, 0, 0} aims 0 and still breaks it.
    const Case cases[] = {
        {"head-on fast", {0, 0, 12}, {0, 0, 1}, false, true},
        {"head-on exactly at the minimum", {0, 0, 5}, {0, 0, 1}, false, true},
        {"head-on too slow", {0, 0, 4.9f}, {0, 0, 1}, false, false},
        {"brushing along the face", {12, 0, 0}, {0, 0, 1}, false, false},
        {"glancing: only the aimed part counts", {12, 0, 4}, {0, 0, 1}, false, false},
        {"tilted normal is flattened", {0, 0, 6}, {0, 0.8f, 0.6f}, false, true},
        {"railing slowly", {0, 0, 1}, {0, 0, 1}, true, true},
        {"railing along the face", {3, 0, 0}, {0, 0, 1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slope slope;
        Destructable* fence = slope.Fence();
        int destroyed = 0;
        auto sub = fence->onDestroy.Subscribe([&] { ++destroyed; });
        slope.rider->push = c.push;
        slope.rider->railing = c.railing;
        fence->HandleRiderContact(*slope.rider, {0, 0, 4.5f}, c.normal);
        EXPECT_EQ(!fence->Alive(), c.breaks);
        EXPECT_EQ(destroyed, c.breaks ? 1 : 0);
        // Stops the test on a wrong count, because smashed[0] is read next.
        ASSERT_EQ(slope.rider->smashed.size(), c.breaks ? 1u : 0u);
        if (c.breaks) {
            EXPECT_EQ(slope.rider->smashed[0], fence);
            EXPECT_FLOAT_EQ(slope.rider->smashed[0]->CoolnessFromHit(), 0.25f);
        }
    }
}

TEST(ObstaclesTest, TheHitCostsAtMostTheMinimumOfTheAimedSpeed) {
    struct Case {
        const char* what;
        engine::Vec3 push;
        float vertical;
        bool railing;
        engine::Vec3 after;
    };
    // The cost is the smaller of the aimed speed and 5, taken along the aimed direction: 20
    // becomes 15, and {6, 0, 8} becomes {6, 0, 3} with its sideways 6 untouched. The rail rider
    // aims 3 and ends at 0, not at -2. The vertical speed passes through unchanged.
    const Case cases[] = {
        {"fast head-on loses the minimum", {0, 0, 20}, -2, false, {0, -2, 15}},
        {"glancing keeps its sideways motion", {6, 0, 8}, 0, false, {6, 0, 3}},
        {"a slow rail rider loses only what it aimed", {0, 0, 3}, 1, true, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slope slope;
        Destructable* fence = slope.Fence();
        slope.rider->push = c.push;
        slope.rider->vertical = c.vertical;
        slope.rider->railing = c.railing;
        fence->HandleRiderContact(*slope.rider, {0, 0, 4.5f}, {0, 0, 1});
        EXPECT_NEAR(glm::length(slope.rider->velocity - c.after), 0.0f, 1e-5f);
    }
}

TEST(ObstaclesTest, ABrokenObstacleIgnoresFurtherContactsAndLeavesDebrisAndEffect) {
    Slope slope;
    const engine::Template debris = ParseTemplate(R"({"name": "Debris"})");
    const engine::Template fx = ParseTemplate(R"({"name": "Splinters"})");
    Destructable* fence = slope.Fence({2, 0, 5});
    fence->destroyedObject = &debris;
    fence->fxToSpawnOnImpact = &fx;
    slope.rider->push = {0, 0, 10};
    fence->HandleRiderContact(*slope.rider, {2, 0.5f, 4.5f}, {0, 0, 1});
    // No tick has run since the first contact, so the fence object still exists and only waits to
    // be destroyed. The repeat must not add a second smash.
    fence->HandleRiderContact(*slope.rider, {2, 0.5f, 4.5f}, {0, 0, 1});
    EXPECT_EQ(slope.rider->smashed.size(), 1u);
    EXPECT_TRUE(fence->GetGameObject().IsDestroyPending());

    // Debris takes the place of the fence, while the effect appears at the contact point and faces
    // along the normal.
    engine::GameObject* left = slope.Find("Debris");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetTransform().Position(), engine::Vec3(2, 0, 5));
    engine::GameObject* splinters = slope.Find("Splinters");
    ASSERT_NE(splinters, nullptr);
    EXPECT_EQ(splinters->GetTransform().Position(), engine::Vec3(2, 0.5f, 4.5f));
    EXPECT_NEAR(glm::length(splinters->GetTransform().Forward() - engine::Vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST(ObstaclesTest, ARiderBodyRunningIntoAFenceBreaksItThroughTheContact) {
    Slope slope;
    auto* body = slope.riderObject.AddComponent<engine::Rigidbody>();
    // The scene has no ground, so gravity would pull the bodies down before they reach the fence.
    body->SetUseGravity(false);
    slope.riderObject.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    Destructable* fence = slope.Fence({0, 0, 3});
    fence->GetGameObject().AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.5f});
    // A bystander tagged otherwise never breaks it.
    engine::GameObject& snowball = slope.scene.CreateObject("Snowball");
    snowball.GetTransform().SetPosition({1, 0, 1});
    snowball.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    snowball.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);

    // The push is the speed the fence judges, while the body's velocity brings the two together.
    // Both are 10, and the cost of 5 leaves the 5 checked at the end.
    slope.rider->push = {0, 0, 10};
    body->SetVelocity({0, 0, 10});
    // The snowball reaches the fence first: its front has 2.75 - 1.3 = 1.45 to go, the rider's
    // 2.75 - 0.5 = 2.25. Had it broken the fence, the rider's smashed list would be empty.
    snowball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 10});
    // The broken fence is destroyed at the end of its frame: read it through a weak reference.
    const engine::Ref<Destructable> standing(fence);
    // The reference is tested before Alive is called, as the component may already be gone.
    const auto stands = [&] { return standing && standing->Alive(); };
    for (int i = 0; i < 30 && stands(); ++i) {
        slope.runtime.Tick(engine::PhysicsWorld::c_fixedStep);
    }
    EXPECT_FALSE(stands());
    ASSERT_EQ(slope.rider->smashed.size(), 1u);
    EXPECT_NEAR(slope.rider->velocity.z, 5.0f, 1e-4f);
}

TEST(ObstaclesTest, ABouncerReactsToEveryContactWithoutChargeAndShowsItsEffect) {
    Slope slope;
    const engine::Template puff = ParseTemplate(R"({"name": "Puff"})");
    engine::GameObject& ball = slope.scene.CreateObject("Bouncer");
    engine::GameObject& top = ball.CreateChild("Top");
    top.GetTransform().SetLocalPosition({0, 2, 0});
    auto* bouncer = ball.AddComponent<Bounceable>();
    bouncer->collisionFx = &puff;
    bouncer->fxPoint = &top.GetTransform();

    bouncer->HandleRiderContact(*slope.rider);
    // Unlike a fence, the bouncer survives a contact, so the second one is recorded as well.
    bouncer->HandleRiderContact(*slope.rider);
    ASSERT_EQ(slope.rider->smashed.size(), 2u);
    EXPECT_EQ(slope.rider->smashed[1]->CoolnessFromHit(), 0.0f);
    // The effect appears at fxPoint, 2 above the ball, facing straight down and at three times its
    // size.
    engine::GameObject* fx = slope.Find("Puff");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Position(), engine::Vec3(0, 2, 0));
    EXPECT_NEAR(glm::length(fx->GetTransform().Forward() - engine::Vec3(0, -1, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(fx->GetTransform().LocalScale(), engine::Vec3(3.0f));
}

TEST(ObstaclesTest, SmashSoundsComeFromTheObstacleThatWasHit) {
    Slope slope;
    Destructable* fence = slope.Fence();
    fence->volumeScale = 0.4f;
    auto* bouncer = slope.scene.CreateObject("Bouncer").AddComponent<Bounceable>();
    bouncer->volumeScale = 0.7f;
    EXPECT_EQ(BreakSoundsOf(fence), &fence->breakSounds);
    EXPECT_EQ(BreakSoundsOf(bouncer), &bouncer->breakSounds);
    // Without an obstacle there are no sounds, and the volume scale is the neutral 1.
    EXPECT_EQ(BreakSoundsOf(nullptr), nullptr);
    EXPECT_FLOAT_EQ(VolumeScaleOf(fence), 0.4f);
    EXPECT_FLOAT_EQ(VolumeScaleOf(bouncer), 0.7f);
    EXPECT_FLOAT_EQ(VolumeScaleOf(nullptr), 1.0f);
}

TEST(ObstacleImpactTest, TheAimedPartIsTheSameWhicheverWayTheNormalPoints) {
    const ObstacleImpact in = ObstacleImpact::From({0, 0, 1}, {3, 0, 7});
    // The normal enters twice, once to measure and once to give the direction, so its sign
    // cancels: -7 along {0, 0, -1} is again {0, 0, 7}.
    const ObstacleImpact out = ObstacleImpact::From({0, 0, -1}, {3, 0, 7});
    EXPECT_EQ(in.impact, engine::Vec3(0, 0, 7));
    EXPECT_EQ(out.impact, engine::Vec3(0, 0, 7));
    // Flattening a vertical normal leaves zero length, and the result is a zero impact instead of
    // a division by zero.
    EXPECT_EQ(ObstacleImpact::From({0, 1, 0}, {3, 0, 7}).impact, engine::Vec3(0.0f));  // no flat direction
}

}  // namespace
}  // namespace game
