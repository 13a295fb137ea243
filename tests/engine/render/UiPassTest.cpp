// The interface pass drawn offscreen: panels in flat colour (opaque ones without blending),
// text and pictures sampled and blended even when they share a batch with panels, and a
// full-screen opaque panel on top hiding everything drawn before it (no camera pass).
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiScreenCover.h"

namespace engine {
namespace {

constexpr glm::ivec2 kSize{64, 32};

class UiPassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto device = RenderDevices::CreateOffscreen(kSize, &error);
        if (!device) {
            GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
        }
        renderer = std::make_unique<Renderer>(std::move(device));
        MeshBuilder b;
        b.AddBox({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
        box = b.Build();
        red.SetColor({1, 0, 0, 1});
        CameraView camera;
        camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        camera.background = {0, 0, 1, 1};
        frame.fog.enabled = false;
        frame.cameras = {camera};
        DrawItem item;
        item.mesh = box.get();
        item.material = &red;
        frame.items = {item};
        // Transparent in its left half, opaque white in its right half.
        Image pixels(2, 1);
        pixels.pixels = {255, 255, 255, 0, 255, 255, 255, 255};
        picture = std::make_shared<Texture>(std::move(pixels));
    }

    // A quad from (x0, y0) to (x1, y1) in clip space, as the interface emits it.
    static void AddQuad(UiDrawList& list, glm::vec2 low, glm::vec2 high, glm::vec4 color, bool textured) {
        const auto first = static_cast<uint32_t>(list.vertices.size());
        const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            list.vertices.push_back(
                UiVertex{glm::vec3(corners[k], 0.0f), uvs[k], color, textured ? 1.0f : 0.0f});
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            list.indices.push_back(first + k);
        }
        list.batches.back().indexCount += 6;
    }

    // One batch (sampling `picture`) on top of every camera.
    UiDrawList& Overlay() {
        UiDrawList& list = frame.overlays.emplace_back();
        list.batches.push_back(UiBatch{picture.get()});
        return list;
    }

    Image Draw() {
        renderer->Render(frame);
        return renderer->Capture().value_or(Image{});
    }

    std::unique_ptr<Renderer> renderer;
    MeshPtr box;
    Material red{ShaderKind::Unlit};
    TexturePtr picture;
    RenderFrame frame;
};

TEST_F(UiPassTest, AFullScreenOpaquePanelHidesTheCamerasAndWhatWasUnderIt) {
    UiDrawList& list = Overlay();
    AddQuad(list, {-0.5f, -0.5f}, {0.5f, 0.5f}, {1, 1, 0, 1}, false);  // under the panel: never seen
    AddQuad(list, {-1, -1}, {1, 1}, {0, 1, 0, 1}, false);
    AddQuad(list, {0.5f, -1}, {1, 1}, {1, 1, 1, 1}, true);  // the picture over the panel's right edge
    const std::optional<UiScreenCover> cover = UiScreenCover::Find(frame, kSize);
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(cover->firstIndex, 6u);
    const Image image = Draw();
    EXPECT_EQ(renderer->LastStats().cameras, 0);
    EXPECT_EQ(image.At(kSize.x / 2, kSize.y / 2), glm::u8vec4(0, 255, 0, 255));
    // The picture's transparent half shows the panel (blended, not a solid block), its opaque
    // half is white.
    EXPECT_LT(image.At(kSize.x * 13 / 16, kSize.y / 2).r, 60);
    EXPECT_EQ(image.At(kSize.x * 13 / 16, kSize.y / 2).g, 255);
    EXPECT_GT(image.At(kSize.x * 15 / 16, kSize.y / 2).r, 200);
}

TEST_F(UiPassTest, PanelsThatLetTheWorldThroughHideNothing) {
    struct Case {
        const char* what;
        glm::vec2 low, high;
        glm::vec4 color;
        bool textured;
        glm::ivec2 probe;  // a pixel where what is under the panel shows
        int channel;       // red: the box, blue: the sky
    };
    const glm::ivec2 onBox{kSize.x / 4 + 12, kSize.y / 2};
    const Case cases[] = {
        {"half see-through", {-1, -1}, {1, 1}, {0, 1, 0, 0.5f}, false, onBox, 0},
        {"not the whole screen", {-1, -1}, {1, 0.9f}, {0, 1, 0, 1}, false, {1, 0}, 2},
        {"a picture", {-1, -1}, {1, 1}, {1, 1, 1, 1}, true, onBox, 0},
    };
    for (const Case& c : cases) {
        frame.overlays.clear();
        AddQuad(Overlay(), c.low, c.high, c.color, c.textured);
        EXPECT_FALSE(UiScreenCover::Find(frame, kSize).has_value()) << c.what;
        const Image image = Draw();
        EXPECT_EQ(renderer->LastStats().cameras, 1) << c.what;
        EXPECT_GT(image.At(c.probe.x, c.probe.y)[c.channel], 100) << c.what;
    }
}

}  // namespace
}  // namespace engine
