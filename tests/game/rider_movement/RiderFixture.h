/*
 * Gives rider tests a small world: shipped data loaded once, a runtime with one scene, builders
 * for ground, rails and riders, and helpers that tick it forward. A test places its pieces, sets
 * the rider's speed or input and calls Run or RunUntil. SetUp fills the layers that the builders
 * need, so a derived SetUp calls this one before it places anything. The tuning is shared and
 * constant; a test that needs other values passes its own copy to Rider.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/track/TrackLayers.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/config/RiderAssets.h"
#include "game/rider/movement/RiderRig.h"

namespace game::test {

inline const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// The shipped tuning.
inline const PlayerControllerConfig& ShippedTuning() {
    // Loaded by the first caller only. A failed load fails the test running at that moment, and
    // later callers get the default values.
    static const PlayerControllerConfig config = [] {
        auto loaded = PlayerControllerConfig::Load(Data());
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? *loaded : PlayerControllerConfig{};
    }();
    return config;
}

// The shipped tricks, poses and camera profiles.
inline const RiderAssets& ShippedAssets() {
    static const std::shared_ptr<const RiderAssets> assets = [] {
        auto loaded = RiderAssets::Load(Data());
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        // An empty set instead of a null pointer, because the return below dereferences it.
        return loaded.Ok() ? *loaded : std::make_shared<const RiderAssets>();
    }();
    return *assets;
}

// A runtime with one scene, ground pieces as boxes on the ground layers, and riders on them.
// Frames are one physics step long (0.02 s) unless a test says otherwise.
class RiderFixture : public ::testing::Test {
  protected:
    static constexpr float c_step = 0.02f;

    void SetUp() override { layers = TrackLayers::Ensure(); }

    engine::Scene& scene() { return runtime->Scenes().ActiveScene(); }
    // Starts over with an empty world (one case of a table after another).
    void Restart() {
        // Destroys the old runtime before the new one is built, so the two never overlap. Objects
        // and riders taken from the old scene must not be used afterwards.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }
    engine::PhysicsScene& physics() { return scene().GetOrAddSystem<engine::PhysicsScene>(); }

    // A static box whose top face passes through `top`, tilted `slopeDegrees` downhill along +Z.
    engine::GameObject& Ground(int layer, const engine::Vec3& top, float slopeDegrees = 0.0f,
                               const engine::Vec3& size = engine::Vec3(200.0f, 2.0f, 1200.0f)) {
        engine::GameObject& ground = scene().CreateObject("Ground");
        ground.SetLayer(layer);
        const engine::Quat tilt = engine::MathOps::AngleAxis(slopeDegrees, engine::kVecRight);
        // The centre lies half the height below `top` along the tilted up axis, which keeps the
        // top face on `top` at any slope. With the default size, no slope and `top` at the origin,
        // the centre is at y = -1.
        ground.GetTransform().SetPositionAndRotation(top - tilt * engine::Vec3(0.0f, size.y * 0.5f, 0.0f),
                                                     tilt);
        ground.AddComponent<engine::BoxCollider>()->SetSize(size);
        return ground;
    }

    // A rail box (kinematic body on "Rail") running along X at `center`.
    engine::GameObject& Rail(const engine::Vec3& center, float length, float depth, float height = 0.2f) {
        engine::GameObject& rail = scene().CreateObject("Rail");
        rail.SetLayer(layers.rail);
        rail.GetTransform().SetPosition(center);
        auto* body = rail.AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        rail.AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(length, height, depth));
        return rail;
    }

    PlayerController& Rider(const engine::Vec3& position,
                            const engine::Quat& rotation = engine::kIdentityRotation,
                            const PlayerControllerConfig& config = ShippedTuning()) {
        return RiderRig::Create(scene(), config, position, rotation);
    }

    void Run(float seconds, float frame = c_step) {
        // The margin keeps rounding in the summed time from adding a frame: 0.1 s at 0.02 s is 5
        // ticks.
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame) {
            runtime->Tick(frame);
        }
    }

    template <class Pred>
    bool RunUntil(Pred done, float maxSeconds, float frame = c_step) {
        // Ticks before asking, so even a condition that already holds costs one frame. `done` runs
        // once after each tick and may also feed input for the next.
        for (float t = 0.0f; t < maxSeconds; t += frame) {
            runtime->Tick(frame);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    static float FlatSpeed(const PlayerController& rider) {
        const engine::Vec3 v = rider.GetDirectionalSpeed();
        return glm::length(engine::Vec3(v.x, 0.0f, v.z));
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    TrackLayers layers;
};

}  // namespace game::test
