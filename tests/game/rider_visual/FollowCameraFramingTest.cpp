// What a racing rider's follow camera shows, measured in code rather than in pixels: the rider stays in
// the lower-middle of the view on the snow, off the kickers and falling from a height, the camera is
// never inside the snow or a bank, and its near clip cuts away what stands right beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/DataFolder.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/race/RiderPresentation.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/rider/PlayerController.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "game/rider/visual/FollowCameraView.h"

namespace game {
namespace {

namespace M = engine::MathOps;

constexpr float c_frame = 1.0f / 60.0f;

const engine::DataFolder& Shipped() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

const PlayerControllerConfig& Tuning() {
    static const PlayerControllerConfig config = PlayerControllerConfig::Load(Shipped()).Value();
    return config;
}

// Where a point is seen in a camera's view: 0..1 from the left and from the bottom edge.
struct ViewSpot {
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
};

ViewSpot Seen(const engine::Camera& camera, const engine::Vec3& point, float aspect) {
    const engine::Transform& eye = camera.GetTransform();
    const engine::Vec3 local = glm::inverse(eye.Rotation()) * (point - eye.Position());
    const float halfView = std::tan(glm::radians(0.5f * camera.FieldOfView()));
    return {0.5f + 0.5f * local.x / (local.z * halfView * aspect),
            0.5f + 0.5f * local.y / (local.z * halfView), local.z};
}

// A shipped track with one race rider filmed by its shipped follow camera, full screen.
class FollowCameraFramingTest : public ::testing::Test {
  protected:
    void Build(const std::string& trackId) {
        auto description = TrackLoader::Load(Shipped(), trackId);
        ASSERT_TRUE(description.Ok()) << description.Error();
        track = &TrackBuilder::Build(*description, scene());
        const engine::Transform& spawn = track->Anchor("SpawnPoint_0")->GetTransform();
        rider = &RiderRig::Create(scene(), Tuning(), spawn.Position(), spawn.Rotation());
        const RiderPresentationParts parts =
            RiderPresentation::Dress(*rider, 0, 0, 1, "Juno", "Coral", "Plank", &Shipped());
        ASSERT_NE(parts.view, nullptr);
        camera = parts.view->WorldCamera();
        ASSERT_NE(camera, nullptr);
    }

    engine::Scene& scene() const { return runtime->Scenes().ActiveScene(); }

    // The body's spot in the view after this frame, and whether the camera stands clear of the snow:
    // the snow straight under it is below it, and no snow lies between the pivot and it.
    ViewSpot Body() const {
        return Seen(*camera, rider->GetTransform().Position() + engine::kVecUp * Cameraman::c_bodyHeight,
                    16.0f / 9.0f);
    }
    bool CameraInTheSnow() const {
        const engine::Vec3 eye = camera->GetTransform().Position();
        const auto& physics = scene().GetOrAddSystem<engine::PhysicsScene>();
        const std::uint32_t snow = (1u << track->layers.track) | (1u << track->layers.ramp);
        engine::CastHit hit;
        if (physics.Raycast(eye + engine::kVecUp * 60.0f, -engine::kVecUp, 60.0f, snow, hit)) {
            return true;  // snow above the camera
        }
        const engine::Vec3 pivot = rider->CameramanInstance()->heightPivot->Position();
        const engine::Vec3 toEye = eye - pivot;
        return physics.Raycast(pivot, glm::normalize(toEye), glm::length(toEye), snow, hit);
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    const BuiltTrack* track = nullptr;
    PlayerController* rider = nullptr;
    engine::Camera* camera = nullptr;
};

// Down every shipped track behind the race pilot (kickers, big airs with spins, banked turns, banks): the
// body stays in the lower-middle of the view, in the air too, and the camera never enters the snow.
TEST_F(FollowCameraFramingTest, TheRiderStaysInTheLowerMiddleAndTheCameraOutOfTheSnow) {
    for (const char* id : {"summit_sprint", "glacier_gully", "aurora_ridge"}) {
        SCOPED_TRACE(id);
        runtime = std::make_unique<engine::Runtime>();
        Build(id);
        RiderPilot pilot(track->line, track->description, 1);
        int airborneFrames = 0;
        float lowest = 1.0f, highest = 0.0f;
        for (int frame = 0; frame < 60 * 70 && pilot.Distance() < track->description.finish.at; ++frame) {
            pilot.Look(*rider, c_frame);
            FeedRiderInput(*rider, pilot);
            runtime->Tick(c_frame);
            if (frame < 30) {
                continue;  // the camera settles behind the rider first
            }
            const ViewSpot body = Body();
            airborneFrames += rider->IsGrounded() ? 0 : 1;
            lowest = std::min(lowest, body.y);
            highest = std::max(highest, body.y);
            ASSERT_GT(body.x, 1.0f / 3.0f) << "at " << pilot.Distance() << " m";
            ASSERT_LT(body.x, 2.0f / 3.0f) << "at " << pilot.Distance() << " m";
            ASSERT_FALSE(CameraInTheSnow()) << "at " << pilot.Distance() << " m";
            EXPECT_GT(camera->NearClip(), 0.9f) << "at " << pilot.Distance() << " m";
            ASSERT_LT(camera->NearClip(), body.depth) << "the near clip cuts the rider";
        }
        EXPECT_GE(pilot.Distance(), track->description.finish.at);
        EXPECT_GT(airborneFrames, 60) << "the ride should leave the snow off the kickers";
        EXPECT_GE(lowest, Cameraman::c_frameLow - 0.03f);
        EXPECT_LE(highest, Cameraman::c_frameHigh + 0.03f);
    }
}

// Launched over the bank off the side of the course, the rider falls far down the mountainside: the
// camera tilts down after it instead of showing the sky with the rider at the bottom edge.
TEST_F(FollowCameraFramingTest, ARiderFallingOffTheCourseStaysInTheFrame) {
    Build("summit_sprint");
    const TrackFrame at = track->line->At(130.0f);
    const engine::Quat outward = M::AngleAxis(-35.0f, engine::kVecUp) * at.Rotation();
    rider->GetTransform().SetPositionAndRotation(at.Across(-at.width * 0.5f - 5.0f, 1.5f), outward);
    rider->CameramanInstance()->Warp(rider->GetTransform().Position(), outward);
    rider->SetDirectionalSpeed(outward * engine::kVecForward * 16.0f);
    float lowest = 1.0f;
    float dropped = 0.0f;
    const float startHeight = rider->GetTransform().Position().y;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        runtime->Tick(c_frame);
        if (frame > 20) {
            lowest = std::min(lowest, Body().y);
        }
        dropped = startHeight - rider->GetTransform().Position().y;
    }
    EXPECT_GT(dropped, 20.0f) << "the rider should have fallen off the mountainside";
    EXPECT_GE(lowest, Cameraman::c_frameLow - 0.05f) << "the rider dropped out of the bottom of the view";
}

// A rider standing at the foot of a steep bank with its back to it (after a fall, say): the camera behind
// it would be inside the bank; it comes in over the rider's shoulder instead.
TEST_F(FollowCameraFramingTest, TheCameraComesInRatherThanEnterABank) {
    Build("glacier_gully");
    const TrackFrame at = track->line->At(60.0f);
    const engine::Quat backToTheBank = M::AngleAxis(90.0f, engine::kVecUp) * at.Rotation();
    rider->GetTransform().SetPositionAndRotation(at.Across(-at.width * 0.5f + 0.5f, 0.05f), backToTheBank);
    rider->SetMovementDisabed(true);
    rider->SetIsKinematic(true);
    rider->CameramanInstance()->Warp(rider->GetTransform().Position(), backToTheBank);
    for (int frame = 0; frame < 60; ++frame) {
        runtime->Tick(c_frame);
        ASSERT_FALSE(CameraInTheSnow()) << "frame " << frame;
    }
    const ViewSpot body = Body();
    EXPECT_GT(body.depth, camera->NearClip()) << "the near clip cuts the rider";
    EXPECT_GT(body.y, 0.0f);
    EXPECT_LT(body.y, 1.0f);
}

}  // namespace
}  // namespace game
