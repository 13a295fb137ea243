/*
 * Checks on the CPU side which items, detail levels and lamps reach a render pass. Frustum and
 * Aabb are tested alone first; the fixture then builds small frames and hands them to
 * Renderer::BuildPass, which returns the lists to draw and fills in statistics. The last test
 * sends a whole frame through a Renderer with a recording null device, to see the order of the
 * passes and the summed counts. The shared camera sits at the origin, so an item's distance is
 * simply its negated z.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

CameraView LookingDownMinusZ() {
    CameraView camera;
    camera.view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    camera.fieldOfView = 60.0f;
    camera.farClip = 100.0f;
    return camera;
}

TEST(FrustumTest, BoxesInsideOutsideAndAcrossTheEdges) {
    const CameraView camera = LookingDownMinusZ();
    const Frustum frustum(ProjectionMatrix(camera, {100, 100}) * camera.view);
    struct Case {
        const char* name;
        glm::vec3 center;
        bool visible;
    };
    // With a 60 degree field of view and a square target, the half width at depth 10 is 10 *
    // tan(30°), about 5.77. The unit box centred at x -6.2 reaches in to -5.7 and so is partly
    // visible, while the one at -50 is far outside. Along the view, the box at -102 starts at
    // 101.5, past the far distance of 100, and the one at -100 spans 99.5 to 100.5.
    const Case cases[] = {
        {"in front", {0, 0, -10}, true},     {"behind", {0, 0, 10}, false},
        {"beyond far", {0, 0, -102}, false}, {"across the far plane", {0, 0, -100}, true},
        {"far left", {-50, 0, -10}, false},  {"straddling the left edge", {-6.2f, 0, -10}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frustum.Intersects(Aabb::FromCenterSize(c.center, glm::vec3(1))), c.visible) << c.name;
    }
    // A default box encloses nothing and must not count as visible.
    EXPECT_FALSE(frustum.Intersects(Aabb{}));
}

TEST(AabbTest, TransformedRotatedBoxGrows) {
    const Aabb box = Aabb::FromCenterSize({0, 0, 0}, {2, 2, 2});
    // The box turns about its own centre first and moves afterwards, so the centre lands at x 5.
    // The square cross-section of side 2 then spans its diagonal, 2 * sqrt(2) or about 2.83, in x,
    // while the height stays 2.
    const Aabb turned =
        box.Transformed(glm::rotate(glm::translate(glm::mat4(1), {5, 0, 0}), glm::radians(45.0f), {0, 1, 0}));
    EXPECT_NEAR(turned.Center().x, 5.0f, 1e-5f);
    EXPECT_NEAR(turned.Size().x, 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.Size().y, 2.0f, 1e-5f);
}

class CullingFixture : public ::testing::Test {
  protected:
    CullingFixture() {
        MeshBuilder b;
        b.AddBox({0, 0, 0}, {1, 1, 1}, glm::vec4(1));
        box = b.Build();
        b.Clear();
        // Despite its name, the low-detail mesh is a coarse sphere; the level-of-detail test only
        // needs a mesh with a different address.
        b.AddSphere({0, 0, 0}, 0.5f, 4, 2, glm::vec4(1));
        lowBox = b.Build();
    }
    // The item borrows the fixture's mesh and material by raw pointer, so it must not outlive the
    // fixture.
    DrawItem ItemAt(const glm::vec3& position, uint32_t layer = 0) const {
        DrawItem item;
        item.mesh = box.get();
        item.material = &material;
        item.model = glm::translate(glm::mat4(1), position);
        item.layer = layer;
        return item;
    }
    MeshPtr box;
    MeshPtr lowBox;
    Material material{ShaderKind::Lit};
};

TEST_F(CullingFixture, LayerMaskFarDistanceAndFrustumDecideWhatIsDrawn) {
    RenderFrame frame;
    // In order: visible, the same place on layer 5, behind the camera, and 150 away with a far
    // distance of 100. The mask is tested first, so only the last two count as culled.
    frame.items = {ItemAt({0, 0, -10}), ItemAt({0, 0, -10}, 5), ItemAt({0, 0, 10}), ItemAt({0, 0, -150})};
    CameraView camera = LookingDownMinusZ();
    camera.cullingMask = 1u << 0;
    RenderStats stats;
    RenderPass pass = Renderer::BuildPass(camera, frame, {1280, 720}, stats);
    EXPECT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.triangles, 12u);
    EXPECT_EQ(stats.culled, 2);  // behind and beyond the far distance; layer 5 is not even considered

    camera.cullingMask |= 1u << 5;
    stats = {};
    EXPECT_EQ(Renderer::BuildPass(camera, frame, {1280, 720}, stats).opaque.size(), 2u);
}

TEST_F(CullingFixture, LevelsOfDetailFollowTheDistance) {
    // Each number is the largest distance for its mesh: 10 selects the box, 40 the sphere, and 80
    // exceeds both limits, so that item is culled.
    const std::vector<MeshLod> lods = {{box.get(), 20.0f}, {lowBox.get(), 60.0f}};
    RenderFrame frame;
    for (float z : {-10.0f, -40.0f, -80.0f}) {
        DrawItem item = ItemAt({0, 0, z});
        item.lods = &lods;
        frame.items.push_back(item);
    }
    RenderStats stats;
    const RenderPass pass = Renderer::BuildPass(LookingDownMinusZ(), frame, {1280, 720}, stats);
    ASSERT_EQ(pass.opaque.size(), 2u);
    EXPECT_EQ(pass.opaque[0].mesh, box.get());
    EXPECT_EQ(pass.opaque[1].mesh, lowBox.get());
    EXPECT_EQ(stats.culled, 1);
}

TEST_F(CullingFixture, PerRendererValuesOverrideTheMaterialAndFadedGhostsAreSkipped) {
    Material ghost(ShaderKind::Lit);
    ghost.EnableKeyword(MaterialNames::DitherOn);
    ghost.SetColor({0, 0, 1, 1});
    MaterialValues half;
    half.SetFloat(MaterialNames::Alpha, 0.5f);
    MaterialValues gone;
    gone.SetFloat(MaterialNames::Alpha, 0.0f);
    RenderFrame frame;
    DrawItem a = ItemAt({0, 0, -10});
    a.material = &ghost;
    a.values = &half;
    // The copy shares the material and differs only in its per-renderer values, so alpha alone
    // decides that it is dropped.
    DrawItem b = a;
    b.values = &gone;
    frame.items = {a, b};
    RenderStats stats;
    const RenderPass pass = Renderer::BuildPass(LookingDownMinusZ(), frame, {1280, 720}, stats);
    // The half-faded ghost blends over the world after it, the faded-out one is skipped.
    ASSERT_EQ(pass.transparent.size(), 1u);
    EXPECT_TRUE(pass.transparent[0].dither);
    EXPECT_FLOAT_EQ(pass.transparent[0].alpha, 0.5f);
    EXPECT_EQ(pass.transparent[0].tint, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(pass.opaque.empty());
}

TEST_F(CullingFixture, EachCameraGetsItsNearestLamps) {
    RenderFrame frame;
    for (int i = 0; i < 12; ++i) {
        // Lamps stand 0, 10, 20 and so on away from the camera, so slot i of the pass must hold z
        // = -10 * i if the nearest are kept in order.
        frame.lamps.push_back({glm::vec3(0, 0, -10.0f * static_cast<float>(i)), glm::vec3(1), 5.0f});
    }
    frame.lamps.push_back({glm::vec3(0, 0, 5000), glm::vec3(1), 5.0f});  // beyond the far distance
    RenderStats stats;
    const RenderPass pass = Renderer::BuildPass(LookingDownMinusZ(), frame, {1280, 720}, stats);
    ASSERT_EQ(pass.lamps.size(), static_cast<size_t>(kMaxLamps));
    for (int i = 0; i < kMaxLamps; ++i) {
        EXPECT_FLOAT_EQ(pass.lamps[static_cast<size_t>(i)].position.z, -10.0f * static_cast<float>(i));
    }
}

TEST_F(CullingFixture, NullBackendRendersCamerasInDepthOrderWithTheSameStatistics) {
    RenderFrame frame;
    frame.items = {ItemAt({0, 0, -10})};
    for (int depth : {2, 0, 1}) {
        CameraView camera = LookingDownMinusZ();
        camera.depth = depth;
        // Depths 0, 1 and 2 get x offsets of 0, 0.25 and 0.5 of the width. On a 1280 pixel wide
        // target these are 0, 320 and 640, so the recorded offsets reveal the drawing order.
        camera.viewport = {0.25f * static_cast<float>(depth), 0, 0.25f, 1};
        frame.cameras.push_back(camera);
    }
    frame.cameras.push_back(LookingDownMinusZ());
    frame.cameras.back().viewport = {0, 0, 0, 0};  // a seat without a rectangle shows nothing

    struct RecordingDevice : NullRenderDevice {
        std::vector<int> viewportX;
        void DrawPass(const RenderPass& pass) override {
            NullRenderDevice::DrawPass(pass);
            viewportX.push_back(pass.viewport.x);
        }
    };
    auto device = std::make_unique<RecordingDevice>();
    // Kept because the renderer takes ownership of the device; the pointer is valid as long as the
    // renderer lives.
    RecordingDevice* recorder = device.get();
    Renderer renderer(std::move(device));
    renderer.Render(frame);
    EXPECT_EQ(recorder->viewportX, (std::vector<int>{0, 0, 320, 640}));
    // The camera with the empty viewport still gets a pass and is counted, but draws nothing: 3
    // draws of 12 triangles make 36.
    EXPECT_EQ(renderer.LastStats().cameras, 4);
    EXPECT_EQ(renderer.LastStats().drawCalls, 3);
    EXPECT_EQ(renderer.LastStats().triangles, 36u);
    EXPECT_FALSE(renderer.Capture().has_value());
    EXPECT_EQ(recorder->Frames(), 1);
}

}  // namespace
}  // namespace engine
