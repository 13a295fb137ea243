/*
 * Draws small scenes through a real offscreen OpenGL device and compares single pixels with the
 * colours that blending, fog, layer masks and camera clears should give. SetUp creates the
 * renderer and a white box; a test fills the shared frame with cameras and items, calls Draw and
 * samples the returned image. Where no device can be created, the fixture's tests are skipped.
 * Materials are unlit, so expected colours can be worked out by hand. The PNG error test at the
 * end needs no renderer.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The sides differ, so a swap of width and height fails the size checks.
constexpr glm::ivec2 kSize{128, 64};
const glm::vec4 kSky{0.0f, 0.0f, 1.0f, 1.0f};

// Renders small scenes without a display (EGL surfaceless, llvmpipe) and reads
// the pixels back.
class OffscreenRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto device = RenderDevices::CreateOffscreen(kSize, &error);
        if (!device) {
            // A skip in SetUp also keeps the test body from running, so the tests can use the
            // renderer without checking it for null.
            GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
        }
        renderer = std::make_unique<Renderer>(std::move(device));
        MeshBuilder b;
        b.AddBox({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
        box = b.Build();
        red.SetColor({1, 0, 0, 1});
        // Fog would tint the exact colours compared below; the fog test turns it on for itself.
        frame.fog.enabled = false;
    }

    static CameraView Camera(ViewportRect viewport = {}) {
        CameraView camera;
        camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        camera.viewport = viewport;
        camera.background = kSky;
        camera.farClip = 500.0f;
        return camera;
    }

    // Only pointers to the mesh and the material are stored, so a material local to a test has to
    // live until its last Draw.
    DrawItem Box(const Material& material, const glm::mat4& model = glm::mat4(1), uint32_t layer = 0) {
        DrawItem item;
        item.mesh = box.get();
        item.material = &material;
        item.model = model;
        item.layer = layer;
        return item;
    }

    // Renders whatever the shared frame holds at the time, so a test can change an item, a mesh or
    // a value between two calls and compare the pictures.
    Image Draw() {
        renderer->Render(frame);
        auto image = renderer->Capture();
        EXPECT_TRUE(image.has_value());
        return image.value_or(Image{});
    }

    // Compares red, green and blue but not alpha. The tolerance of 3 steps absorbs rounding: an
    // expected 0.5 is 127.5, which accepts 125 to 130.
    static void ExpectColor(const Image& image, int x, int y, glm::vec3 expected) {
        const glm::u8vec4 px = image.At(x, y);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(px[c], expected[c] * 255.0f, 3.0f) << "pixel " << x << "," << y << " channel " << c;
        }
    }

    std::unique_ptr<Renderer> renderer;
    MeshPtr box;
    Material red{ShaderKind::Unlit};
    RenderFrame frame;
};

TEST_F(OffscreenRenderTest, BoxInTheMiddleSkyInTheCorners) {
    frame.cameras = {Camera()};
    frame.items = {Box(red)};
    const Image image = Draw();
    ASSERT_EQ(image.width, kSize.x);
    ExpectColor(image, kSize.x / 2, kSize.y / 2, {1, 0, 0});
    ExpectColor(image, 0, 0, kSky);
    ExpectColor(image, kSize.x - 1, kSize.y - 1, kSky);
    EXPECT_EQ(renderer->LastStats().triangles, 12u);
}

TEST_F(OffscreenRenderTest, FarObjectsTakeTheFogColour) {
    frame.fog = FogSettings{true, {0.0f, 1.0f, 0.0f}, 10.0f, 100.0f};
    frame.cameras = {Camera()};
    // Scaled by 40, the box reaches from z -190 to -110. Its near face is 115 from the camera at z
    // 5, past the fog's 100 and within the far clip of 500, so it is drawn entirely in fog colour.
    frame.items = {Box(red, glm::scale(glm::translate(glm::mat4(1), {0, 0, -150}), glm::vec3(40)))};
    const Image image = Draw();
    ExpectColor(image, kSize.x / 2, kSize.y / 2, {0, 1, 0});
}

// A faded ghost is an even veil over the world (no pattern of dots), and its own
// far side never shows through its near side.
TEST_F(OffscreenRenderTest, HalfAlphaBlendsEvenlyAndShowsOnlyTheNearestSurface) {
    Material ghost(ShaderKind::Unlit);
    ghost.SetColor({1, 0, 0, 1});
    ghost.EnableKeyword(MaterialNames::DitherOn);
    MaterialValues values;
    values.SetFloat(MaterialNames::Alpha, 0.5f);
    DrawItem item = Box(ghost, glm::scale(glm::mat4(1), glm::vec3(3, 3, 1)));
    item.values = &values;
    frame.cameras = {Camera()};
    frame.items = {item};
    const Image image = Draw();
    // One blend gives half red and half blue. If the far side of the box blended too, the result
    // would be 0.75 red and 0.25 blue, well outside the tolerance. Checking a 16 by 16 block
    // rather than one pixel also rules out a dot pattern.
    for (int y = kSize.y / 2 - 8; y < kSize.y / 2 + 8; ++y) {
        for (int x = kSize.x / 2 - 8; x < kSize.x / 2 + 8; ++x) {
            ExpectColor(image, x, y, {0.5f, 0.0f, 0.5f});  // half red over the blue sky
        }
    }
    // Two walls of one ghost mesh, one behind the other: only the near one blends.
    MeshBuilder walls;
    walls.AddPlane({0, 0, 0}, {3, 3}, {1, 1, 1, 1});
    walls.SetTransform(glm::translate(glm::mat4(1), glm::vec3(0, -1, 0)));
    walls.AddPlane({0, 0, 0}, {3, 3}, {1, 1, 1, 1});
    const MeshPtr layered = walls.Build();
    DrawItem both = item;
    both.mesh = layered.get();
    // The quarter turn about x maps y to z, so the wall built at y -1 ends up at z -1, one unit
    // behind the first as seen from z 5.
    both.model = glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(1, 0, 0));
    frame.items = {both};
    ExpectColor(Draw(), kSize.x / 2, kSize.y / 2, {0.5f, 0.0f, 0.5f});

    frame.items = {item};
    // The item points at these values, so changing them in place is enough for the next Draw; at
    // alpha 1 the sky no longer shows through.
    values.SetFloat(MaterialNames::Alpha, 1.0f);
    EXPECT_EQ(Draw().At(kSize.x / 2, kSize.y / 2).r, 255);
}

TEST_F(OffscreenRenderTest, LayerMaskHidesAnObjectFromOneSplitScreenCamera) {
    CameraView left = Camera({0.0f, 0.0f, 0.5f, 1.0f});
    CameraView right = Camera({0.5f, 0.0f, 0.5f, 1.0f});
    left.cullingMask = (1u << 0) | (1u << 8);  // shared world + this player's private layer
    right.cullingMask = (1u << 0) | (1u << 9);
    frame.cameras = {left, right};
    // The box is on layer 8 alone, which only the left camera's mask includes.
    frame.items = {Box(red, glm::mat4(1), 8)};
    const Image image = Draw();
    // A quarter and three quarters of the width are the centres of the two half-width views, where
    // the box would appear in either.
    ExpectColor(image, kSize.x / 4, kSize.y / 2, {1, 0, 0});
    ExpectColor(image, 3 * kSize.x / 4, kSize.y / 2, kSky);
}

// A second camera over the first gets what its clear asks for: its own
// background, a fresh depth buffer, or the first camera's depth.
TEST_F(OffscreenRenderTest, ACameraOverAnotherClearsWhatItAsksFor) {
    Material blue(ShaderKind::Unlit);
    blue.SetColor({0, 0, 1, 1});
    const glm::vec3 green{0, 1, 0};
    struct Case {
        const char* name;
        CameraClear clear;
        ViewportRect viewport;
        glm::vec3 left;       // just left of the middle, on the first camera's red box
        glm::vec3 middle;     // just right of it
        glm::vec3 rightEdge;  // where the first camera drew only its background
    };
    // The blue box has the same colour as the sky, so it is recognised by red disappearing from
    // the middle. At the right edge, sky instead of green shows that the second camera did not
    // paint its own background.
    const Case cases[] = {
        {"own background over the right half",
         CameraClear::Sky,
         {0.5f, 0.0f, 0.5f, 1.0f},
         {1, 0, 0},
         green,
         green},
        {"fresh depth: the box behind shows", CameraClear::DepthOnly, {}, {0, 0, 1}, {0, 0, 1}, kSky},
        {"kept depth: the box behind stays hidden", CameraClear::Nothing, {}, {1, 0, 0}, {1, 0, 0}, kSky},
    };
    for (const Case& c : cases) {
        CameraView first = Camera();
        first.cullingMask = 1u << 0;
        CameraView second = Camera(c.viewport);
        second.cullingMask = 1u << 1;
        second.depth = 1.0f;
        second.clear = c.clear;
        second.background = glm::vec4(green, 1.0f);
        frame.cameras = {second, first};  // drawn in depth order, not list order
        // Red spans z -1 to 1 and blue z -5 to -1, so blue lies behind and shows over red only if
        // the depth buffer was cleared between the cameras. Layers 0 and 1 give each camera one of
        // the boxes.
        frame.items = {Box(red, glm::mat4(1), 0),
                       Box(blue, glm::scale(glm::translate(glm::mat4(1), {0, 0, -3}), glm::vec3(2)), 1)};
        // Without the blue box the second camera draws nothing but its background.
        if (c.clear == CameraClear::Sky) {
            frame.items.pop_back();
        }
        SCOPED_TRACE(c.name);
        const Image image = Draw();
        ExpectColor(image, kSize.x / 2 + 2, kSize.y / 2, c.middle);
        ExpectColor(image, kSize.x - 1, kSize.y / 2, c.rightEdge);
        ExpectColor(image, kSize.x / 2 - 2, kSize.y / 2, c.left);
    }
}

TEST_F(OffscreenRenderTest, DynamicMeshIsUploadedAgainAfterAChange) {
    Material plain(ShaderKind::Unlit);
    frame.cameras = {Camera()};
    frame.items = {Box(plain)};
    ExpectColor(Draw(), kSize.x / 2, kSize.y / 2, {1, 1, 1});
    // The mesh was already drawn once in white, so a renderer that kept using that first upload
    // would still show white here. SetUp builds a new box for each test, so the new colours do not
    // leak into others.
    box->SetColors(std::vector<glm::vec4>(box->VertexCount(), glm::vec4(0, 1, 1, 1)));
    ExpectColor(Draw(), kSize.x / 2, kSize.y / 2, {0, 1, 1});
}

TEST_F(OffscreenRenderTest, ScreenshotIsWrittenAsPngAndReadsBack) {
    const auto path = std::filesystem::path(testing::TempDir()) / "splitslope_render_screenshot.png";
    // Removes a leftover from an earlier run, which could otherwise be read back and hide a failed
    // write.
    std::filesystem::remove(path);
    frame.cameras = {Camera()};
    frame.items = {Box(red)};
    // The request only queues the screenshot; the next Render writes it and clears the pending
    // state.
    renderer->RequestScreenshot(path.string());
    renderer->Render(frame);
    EXPECT_FALSE(renderer->HasPendingScreenshot());
    const auto image = PngFile::Read(path.string());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kSize.x);
    EXPECT_EQ(image->height, kSize.y);
    ExpectColor(*image, kSize.x / 2, kSize.y / 2, {1, 0, 0});
    ExpectColor(*image, 0, 0, kSky);
    EXPECT_EQ(image->At(0, 0).a, 255);
    std::filesystem::remove(path);
}

TEST(PngFileTest, UnwritablePathIsAnErrorNotACrash) {
    Image image(2, 2);
    EXPECT_FALSE(PngFile::Write("/nonexistent-dir/x.png", image));
    // Here it is the empty image that must be refused, not the directory.
    EXPECT_FALSE(PngFile::Write("/tmp/never.png", Image{}));
    EXPECT_FALSE(PngFile::Read("/nonexistent-dir/x.png").has_value());
}

}  // namespace
}  // namespace engine
