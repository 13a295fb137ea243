// The scene side of drawing: camera, mesh renderer, static batch and light
// components register with their scene and become the frame the renderer draws.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/StaticBatch.h"

namespace engine {
namespace {

// Every test gets a fresh runtime with one scene, plus a mesh and a red material that all its
// boxes share. RenderSettings is not part of the runtime, so it is reset before and after each
// test; otherwise fog changed in one test would show up in the next.
class SceneFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderSettings::Reset();
        MeshBuilder b;
        b.AddBox({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
        box = b.Build();
        red->SetColor({1, 0, 0, 1});
    }
    void TearDown() override { RenderSettings::Reset(); }

    // The helpers below add their objects here, in the scene that SceneFrame::Build reads through
    // runtime.Scenes().
    Scene& World() { return runtime.Scenes().ActiveScene(); }

    // A camera 5 m behind the origin looking along +Z (the game's forward).
    Camera& AddCamera(ViewportRect viewport = {}, uint32_t mask = ~0u) {
        GameObject& object = World().CreateObject("Camera");
        object.GetTransform().SetPosition({0, 0, -5});
        auto* camera = object.AddComponent<Camera>();
        camera->SetViewport(viewport);
        camera->SetCullingMask(mask);
        // Blue background against red boxes, so a single pixel tells sky from box.
        camera->SetBackground({0, 0, 1, 1});
        return *camera;
    }

    // Boxes differ in position and layer only; per-object values exist once a test asks for
    // Values().
    MeshRenderer& AddBox(const glm::vec3& position, int layer = 0) {
        GameObject& object = World().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMesh(box);
        renderer->SetMaterial(red);
        return *renderer;
    }

    Runtime runtime;
    MeshPtr box;
    // Unlit, so the drawn colour is the material's own and can be compared exactly with (255, 0,
    // 0, 255).
    MaterialPtr red = std::make_shared<Material>(ShaderKind::Unlit);
};

TEST_F(SceneFrameTest, EnabledComponentsMakeTheFrameAndDisabledOnesLeaveIt) {
    Camera& camera = AddCamera({0, 0, 0.5f, 1}, Layers::Bit(0) | Layers::Bit(21));
    camera.SetFieldOfView(50.0f);
    camera.SetFarClip(100.0f);
    MeshRenderer& shared = AddBox({0, 0, 0});
    MeshRenderer& own = AddBox({1, 0, 0}, 21);
    // Only this renderer gets values of its own, so its item carries a pointer to them while the
    // shared one's stays null.
    own.Values().SetFloat(MaterialNames::Alpha, 0.5f);

    RenderFrame frame = SceneFrame::Build(runtime.Scenes());
    // A fatal check, because the lines below index cameras[0]; the same holds for items further
    // down.
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_FLOAT_EQ(frame.cameras[0].fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(frame.cameras[0].farClip, 100.0f);
    EXPECT_FLOAT_EQ(frame.cameras[0].viewport.width, 0.5f);
    EXPECT_EQ(frame.cameras[0].cullingMask, Layers::Bit(0) | Layers::Bit(21));
    // The game's forward (+Z) is OpenGL's -Z in eye space; right stays right.
    const glm::vec4 ahead = frame.cameras[0].view * glm::vec4(0, 0, 0, 1);
    // The camera stands at z = -5, so the origin is 5 m ahead of it and comes out at eye z = -5.
    EXPECT_NEAR(ahead.z, -5.0f, 1e-4f);
    EXPECT_GT((frame.cameras[0].view * glm::vec4(1, 0, 0, 1)).x, 0.0f);
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[1].layer, 21u);
    // Column 3 of the model matrix is the translation, here the box's x of 1.
    EXPECT_FLOAT_EQ(frame.items[1].model[3].x, 1.0f);
    ASSERT_NE(frame.items[1].values, nullptr);
    EXPECT_EQ(frame.items[0].values, nullptr);
    EXPECT_TRUE(frame.fog.enabled);

    // Three ways out of the frame: a disabled renderer, an inactive object and a disabled camera.
    shared.SetEnabled(false);
    own.GetGameObject().SetActive(false);
    camera.SetEnabled(false);
    frame = SceneFrame::Build(runtime.Scenes());
    EXPECT_TRUE(frame.cameras.empty());
    EXPECT_TRUE(frame.items.empty());

    // Enabled again first, so that the empty list below is due to the destruction and not to the
    // disabled state. The other box is still inactive.
    shared.SetEnabled(true);
    Destroy(shared.GetGameObject());
    // The removal is checked after a tick, not straight after Destroy.
    runtime.Tick(1.0f / 60.0f);
    EXPECT_TRUE(SceneFrame::Build(runtime.Scenes()).items.empty());
}

// A chunk with a far level is drawn in its far shape from the level's distance on.
TEST_F(SceneFrameTest, StaticChunksSwitchToTheirFarLevel) {
    MeshBuilder sphere;
    sphere.AddSphere({0, 0, 0}, 1.0f, 8, 6, glm::vec4(1));
    // Cells of 16 m, with the far level taking over at 40 m. Both shapes sit at (8, 0, 8), the
    // middle of the first cell, so they form one chunk with two levels and the frame holds a
    // single item.
    StaticGeometry geometry(16.0f, 40.0f);
    geometry.Add(*sphere.Build(), glm::translate(glm::mat4(1.0f), glm::vec3(8, 0, 8)), red.get(),
                 StaticDetail::Near);
    geometry.Add(*box, glm::translate(glm::mat4(1.0f), glm::vec3(8, 0, 8)), red.get(), StaticDetail::Far);
    World().CreateObject("World").AddComponent<StaticBatch>()->SetChunks(geometry.Build(), {red});
    const RenderFrame frame = SceneFrame::Build(runtime.Scenes());
    ASSERT_EQ(frame.items.size(), 1u);
    CameraView camera;
    camera.farClip = 100.0f;
    // One distance on each side of the 40 m switch, both inside the far clip of 100. The triangle
    // count tells which of the two meshes was picked.
    for (const float away : {20.0f, 60.0f}) {
        camera.view = glm::lookAt(glm::vec3(8, 0, 8 + away), glm::vec3(8, 0, 8), glm::vec3(0, 1, 0));
        RenderStats stats;
        const RenderPass pass = Renderer::BuildPass(camera, frame, {100, 100}, stats);
        ASSERT_EQ(pass.opaque.size(), 1u) << away;
        EXPECT_EQ(pass.opaque[0].mesh->TriangleCount(),
                  away < 40.0f ? sphere.TriangleCount() : box->TriangleCount())
            << away;
    }
}

TEST_F(SceneFrameTest, StaticChunksLightAndGlobalFogReachTheFrame) {
    StaticGeometry geometry(16.0f);
    geometry.Add(*box, glm::translate(glm::mat4(1.0f), glm::vec3(8, 0, 8)), red.get());
    // With 16 m cells, x = 8 falls in 0..16 and x = 40 in 32..48, so the two boxes stay separate
    // chunks although they share a material.
    geometry.Add(*box, glm::translate(glm::mat4(1.0f), glm::vec3(40, 0, 8)), red.get());
    GameObject& world = World().CreateObject("World");
    world.AddComponent<StaticBatch>()->SetChunks(geometry.Build(), {red});

    GameObject& sun = World().CreateObject("Sun");
    // The tiny z keeps the direction from being exactly vertical, where it would be parallel to
    // the up axis and leave the sideways axis undefined. The tolerance of 1e-3 below covers the
    // tilt.
    sun.GetTransform().LookAt({0, -1, 0.0001f});
    sun.AddComponent<DirectionalLight>()->SetAmbient({0.1f, 0.2f, 0.3f});
    RenderSettings::Fog().end = 100.0f;
    RenderSettings::Fog().color = {1, 0, 1};

    const RenderFrame frame = SceneFrame::Build(runtime.Scenes());
    EXPECT_EQ(frame.items.size(), 2u);  // two chunks, one per cell
    EXPECT_NEAR(frame.lighting.sunDirection.y, -1.0f, 1e-3f);
    EXPECT_EQ(frame.lighting.ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(frame.fog.end, 100.0f);
    EXPECT_EQ(frame.fog.color, glm::vec3(1, 0, 1));
}

// Drawn: the game's left-handed world through a camera component keeps its
// outward faces (nothing culled the wrong way round), and a private layer is
// drawn by the one camera whose mask has it.
TEST_F(SceneFrameTest, CamerasDrawTheWorldWithOutwardFacesAndTheirOwnLayers) {
    std::string error;
    // Creation fails where no suitable OpenGL is available; the test is then skipped, not failed.
    auto device = RenderDevices::CreateOffscreen({128, 64}, &error);
    if (!device) {
        GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
    }
    Renderer renderer(std::move(device));
    // Fog would blend into the box's red and break the exact colour comparison.
    RenderSettings::Fog().enabled = false;
    AddCamera({0, 0, 0.5f, 1}, Layers::Bit(0));
    // Both cameras stand at the same place and look at the same box. Only this one has bit 22 in
    // its mask, so the box may appear in the right half alone.
    AddCamera({0.5f, 0, 0.5f, 1}, Layers::Bit(0) | Layers::Bit(22));
    AddBox({0, 0, 0}, 22);
    renderer.Render(SceneFrame::Build(runtime.Scenes()));
    auto image = renderer.Capture();
    ASSERT_TRUE(image);
    // The image is 128 wide, so x = 32 is the middle of the left view (0..63) and x = 96 the
    // middle of the right one (64..127).
    EXPECT_EQ(image->At(32, 32), glm::u8vec4(0, 0, 255, 255));  // left: sky only
    EXPECT_EQ(image->At(96, 32), glm::u8vec4(255, 0, 0, 255));  // right: the box's near face
}

}  // namespace
}  // namespace engine
