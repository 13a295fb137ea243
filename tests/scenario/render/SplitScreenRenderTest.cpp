// Four riders' follow cameras on the test track, drawn offscreen into the
// four-player layout: each quarter shows its own view, and an object on one
// player's private layer shows in that player's quarter only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/DataFolder.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/StaticBatch.h"
#include "game/services/WorldLayers.h"
#include "tests/scenario/render/SplitScreenStage.h"

namespace game {
namespace {

constexpr glm::ivec2 c_screen{640, 360};

// The folder is opened on the first call and kept until the process ends, so the reference may be
// held for as long as a scene lives; the stage's scene callback relies on that.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// Each test gets its own runtime, renderer and stage. SetUp builds all three in order and copies
// the stage's layout and riders into the fixture, where index 0 to 3 is the seat in both.
// googletest calls TearDown even when SetUp skips or fails, so TearDown has to work on a runtime
// whose scene was never built.
class SplitScreenRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto device = engine::RenderDevices::CreateOffscreen(c_screen, &error);
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below may
        // be counted on when there is no device.
        if (!device) {
            GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
        }
        renderer = std::make_unique<engine::Renderer>(std::move(device));
        const std::string problem = stage.Build(runtime, Data());
        // The stage reports failure as text. A fatal assertion here leaves the body unrun, so the
        // tests can index spawns without checking its size.
        ASSERT_TRUE(problem.empty()) << problem;
        fourPlayer = stage.fourPlayer;
        spawns = stage.riders;
    }
    void TearDown() override { test::SplitScreenStage::TearDown(runtime); }

    // Builds a new frame from the scenes on every call, so an object added since the last call is
    // in the picture. It doesn't tick the runtime: whatever differs between two pictures comes
    // from what the test did in between. The check is an EXPECT because ASSERT macros need a void
    // function; a failed capture yields an empty image.
    engine::Image Draw() {
        renderer->Render(engine::SceneFrame::Build(runtime.Scenes()));
        auto image = renderer->Capture();
        EXPECT_TRUE(image.has_value());
        return image.value_or(engine::Image{});
    }

    // Pixels that differ between two pictures inside a normalised rectangle.
    static int ChangedPixels(const engine::Image& a, const engine::Image& b,
                             const engine::ViewportRect& rect) {
        // Gives x, y, width and height in z and w, with y counted from the bottom of the screen.
        // The size is taken from the first picture alone, so both must be equally large.
        const glm::ivec4 px = engine::ViewportPixels(rect, {a.width, a.height});
        int changed = 0;
        for (int y = px.y; y < px.y + px.w; ++y) {
            for (int x = px.x; x < px.x + px.z; ++x) {
                // In a picture 360 pixels high, y = 0 is row 359 and y = 359 is row 0.
                const int row = a.height - 1 - y;  // images run from the top
                // A pixel counts once, however many of its channels differ.
                changed += a.At(x, row) != b.At(x, row) ? 1 : 0;
            }
        }
        return changed;
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    SplitScreenConfig fourPlayer;
    test::SplitScreenStage stage;
    std::vector<engine::GameObject*> spawns;
};

TEST_F(SplitScreenRenderTest, FourViewportsEachWithItsPlayersLayers) {
    const engine::RenderFrame frame = engine::SceneFrame::Build(runtime.Scenes());
    // Fatal because the loop indexes the list without a check. The cameras come in pairs by seat,
    // world first: seat 3 has entries 6 and 7.
    ASSERT_EQ(frame.cameras.size(), 8u);  // a world and an interface camera per seat
    const uint32_t priv = WorldLayers::PrivateLayersMask();
    for (int seat = 0; seat < 4; ++seat) {
        const engine::CameraView& world = frame.cameras[static_cast<size_t>(seat * 2)];
        const engine::CameraView& ui = frame.cameras[static_cast<size_t>(seat * 2 + 1)];
        const engine::ViewportRect expected = fourPlayer.GetRect(seat).rect;
        EXPECT_FLOAT_EQ(world.viewport.x, expected.x) << seat;
        EXPECT_FLOAT_EQ(world.viewport.y, expected.y) << seat;
        EXPECT_FLOAT_EQ(world.farClip, 100.0f);
        // The shared layers are masked away first, so this compares private layers only: the
        // seat's own must be there and no other seat's.
        EXPECT_EQ(world.cullingMask & priv, engine::Layers::Bit(WorldLayers::GetWorldLayer(seat))) << seat;
        // Compared whole, unlike the world mask: the interface camera may not draw even a shared
        // layer.
        EXPECT_EQ(ui.cullingMask, engine::Layers::Bit(WorldLayers::GetWorldUILayer(seat))) << seat;
        // Clearing depth alone keeps the world picture underneath, yet lets the interface pass the
        // depth test everywhere.
        EXPECT_EQ(ui.clear, engine::CameraClear::DepthOnly);
    }
    // Equal to the cameras' far clip, so the fog is complete at the distance where geometry is cut
    // off.
    EXPECT_FLOAT_EQ(frame.fog.end, 100.0f);

    const engine::Image picture = Draw();
    ASSERT_EQ(picture.width, c_screen.x);
    // Every quarter has its sky overhead, blue towards the zenith.
    for (int seat = 0; seat < 4; ++seat) {
        const glm::ivec4 px = engine::ViewportPixels(fourPlayer.GetRect(seat).rect, c_screen);
        // The middle of the quarter's top row. For a quarter with y = 0 and height 180 in a
        // picture of 360, that is row 360 - 180 = 180.
        const glm::u8vec4 top = picture.At(px.x + px.z / 2, picture.height - (px.y + px.w));
        // The channels are bytes but the sum is an int, so adding 40 can't wrap round.
        EXPECT_GT(top.b, top.r + 40) << "seat " << seat << " has no sky";
    }
    // The picture is kept for a person to look at only when the variable names a folder.
    if (const char* dir = std::getenv("SPLITSLOPE_SHOT_DIR")) {
        engine::PngFile::Write((std::filesystem::path(dir) / "split_screen.png").string(), picture);
    }
}

// The dressed track has far levels: the snow surface with fewer cross-sections
// (drawn so by the builder) and the mountain's props.
TEST_F(SplitScreenRenderTest, TheWorldHasCoarserFarLevels) {
    std::size_t nearTriangles = 0;
    std::size_t farTriangles = 0;
    int withFarLevel = 0;
    for (const engine::StaticBatch* batch :
         runtime.Scenes().ActiveScene().FindComponents<engine::StaticBatch>()) {
        for (const engine::StaticChunk& chunk : batch->Chunks()) {
            nearTriangles += chunk.mesh->TriangleCount();
            // A chunk without a far mesh adds its near mesh to both sums, so the far sum is what
            // the whole track costs when seen from afar.
            farTriangles += (chunk.farMesh ? chunk.farMesh : chunk.mesh)->TriangleCount();
            // Only the snow surface is counted, so far levels on props can't satisfy the check by
            // themselves.
            withFarLevel +=
                chunk.farMesh && chunk.material && chunk.material->Name() == "TrackSurface" ? 1 : 0;
        }
    }
    EXPECT_GT(withFarLevel, 0) << "the snow surface has no far level";
    // The far sum must be less than half: with 1000 near triangles, 499 pass and 500 don't.
    EXPECT_LT(farTriangles * 2, nearTriangles);
}

// A player's interface layer is drawn over the world, even where the world is nearer.
TEST_F(SplitScreenRenderTest, TheInterfaceLayerShowsInFrontOfTheWorld) {
    const engine::Transform& start = spawns[1]->GetTransform();
    // Places a box on the given layer, straight ahead of the second rider and 1.5 above it. The
    // unlit material keeps the vertex colour free of shading, which the exact colour comparison
    // below depends on.
    auto addBlock = [&](const char* name, float ahead, int layer, glm::vec4 colour) {
        engine::GameObject& block = runtime.Scenes().ActiveScene().CreateObject(name);
        block.GetTransform().SetPosition(start.Position() + start.Forward() * ahead +
                                         engine::Vec3(0, 1.5f, 0));
        block.SetLayer(layer);
        engine::MeshBuilder builder;
        builder.AddBox({0, 0, 0}, {8, 3, 1}, colour);
        // Hides the fixture's renderer inside this lambda; Draw still uses the member.
        auto* renderer = block.AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(builder.Build());
        renderer->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Unlit));
    };
    addBlock("NearWall", 6.0f, WorldLayers::GetWorldLayer(1), {0, 1, 0, 1});
    const engine::Image wall = Draw();
    // The wall stays in the scene, so the second picture holds both, with the sign 3 units behind
    // the wall.
    addBlock("FarSign", 9.0f, WorldLayers::GetWorldUILayer(1), {1, 0, 1, 1});
    const engine::Image sign = Draw();
    const glm::ivec4 px = engine::ViewportPixels(fourPlayer.GetRect(1).rect, c_screen);
    int green = 0;
    int magenta = 0;
    for (int y = px.y; y < px.y + px.w; ++y) {
        for (int x = px.x; x < px.x + px.z; ++x) {
            const int row = c_screen.y - 1 - y;
            // Only pixels of the pure colour count; one blended with its surroundings is left out.
            green += wall.At(x, row) == glm::u8vec4(0, 255, 0, 255) ? 1 : 0;
            magenta += sign.At(x, row) == glm::u8vec4(255, 0, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 500) << "the wall is not in the second player's view";
    // The sign is farther away and looks smaller, so half the wall's count is enough: 2000 green
    // pixels ask for more than 1000 magenta ones.
    EXPECT_GT(magenta, green / 2) << "the interface sign is hidden behind the wall";
}

TEST_F(SplitScreenRenderTest, AnObjectOnThirdPlayersLayerShowsInTheirQuarterOnly) {
    const engine::Image before = Draw();
    // The same scene drawn again is the same picture (no drawing state leaks from one frame to the next).
    const engine::Image again = Draw();
    for (int seat = 0; seat < 4; ++seat) {
        // The last loop demands exactly zero changed pixels for three seats, which means something
        // only if an untouched scene gives zero too.
        ASSERT_EQ(ChangedPixels(before, again, fourPlayer.GetRect(seat).rect), 0) << "seat " << seat;
    }
    // A big magenta block just ahead of the middle of the start line, on "Player3World".
    engine::GameObject& block = runtime.Scenes().ActiveScene().CreateObject("Player3Sign");
    const engine::Transform& start = spawns[1]->GetTransform();
    block.GetTransform().SetPosition(start.Position() + start.Forward() * 6.0f + engine::Vec3(0, 1.5f, 0));
    // Seats count from 0, so the third player is 2 here and in the loop below.
    block.SetLayer(WorldLayers::GetWorldLayer(2));
    engine::MeshBuilder builder;
    builder.AddBox({0, 0, 0}, {8, 3, 1}, {1, 0, 1, 1});
    auto* renderer3 = block.AddComponent<engine::MeshRenderer>();
    renderer3->SetMesh(builder.Build());
    renderer3->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Unlit));
    const engine::Image after = Draw();

    for (int seat = 0; seat < 4; ++seat) {
        const int changed = ChangedPixels(before, after, fourPlayer.GetRect(seat).rect);
        if (seat == 2) {
            EXPECT_GT(changed, 500) << "the third player's quarter does not show its sign";
        } else {
            EXPECT_EQ(changed, 0) << "seat " << seat << " sees the third player's sign";
        }
    }
}

}  // namespace
}  // namespace game
