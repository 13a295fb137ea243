/*
 * Draws the race HUDs and the result screen into a PNG so that a person can judge the layout. Each
 * test builds a rig, puts riders or tables into a chosen state, ticks until the wanted moment and
 * collects the scene's overlays into a RenderFrame. The renderer then gets the screenshot request
 * followed by the frame. Both are disabled by default and skip themselves when no renderer can be
 * made.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "HudTestRig.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/ui/boards/HudAddon_Leaderboard.h"
#include "game/ui/hud/RaceHuds.h"

namespace game {
namespace {

// An offscreen renderer for a picture, or none without a path or OpenGL.
std::unique_ptr<engine::Renderer> PictureRenderer(const char* path) {
    // Tested before a device is created, so a run without the variable never touches OpenGL.
    if (path == nullptr) {
        return nullptr;
    }
    auto device = engine::RenderDevices::CreateOffscreen({1280, 720});
    return device ? std::make_unique<engine::Renderer>(std::move(device)) : nullptr;
}

// Not a check: draws four HUDs mid-race with OpenGL into the PNG named by
// HUD_PICTURE, for looking at the layout (run with --gtest_also_run_disabled_tests).
TEST(HudPictureTest, DISABLED_FourHudsMidRace) {
    const char* path = std::getenv("HUD_PICTURE");
    std::unique_ptr<engine::Renderer> renderer = PictureRenderer(path);
    if (!renderer) {
        GTEST_SKIP() << "needs HUD_PICTURE (the PNG to write) and offscreen OpenGL";
    }
    testing::HudRig rig;
    RaceHuds huds(rig.assets);
    const engine::Color seats[] = {{1.0f, 0.2f, 0.8f, 1.0f},
                                   {0.3f, 0.9f, 0.2f, 1.0f},
                                   {0.2f, 0.5f, 1.0f, 1.0f},
                                   {1.0f, 0.55f, 0.1f, 1.0f}};
    const char* names[] = {"Magenta Mia", "<color=red>Gus", "Bo", "Olli the Orange"};
    // Sized to four at once because each HudPlayer is given the address of its element; growing
    // the vector later would leave those pointers dangling.
    std::vector<RaceData> races(4);
    std::vector<testing::FakeRider*> riders;
    for (int seat = 0; seat < 4; ++seat) {
        auto& rider = *rig.scene.CreateObject("Rider").AddComponent<testing::FakeRider>();
        // The read-outs grow with the seat so that the four HUDs differ: boosted speed runs from
        // 0.2 to 0.8 and speed from 8 to 32.
        rider.boosted = 0.2f * static_cast<float>(seat + 1);
        rider.speed = 8.0f * static_cast<float>(seat + 1);
        rider.compound = 0.15f * static_cast<float>(seat);
        rider.total = 0.3f;
        riders.push_back(&rider);
        HudPlayer player{names[seat], seats[seat], &races[static_cast<size_t>(seat)], seat, {}};
        races[static_cast<size_t>(seat)].AddDeltaTime(61.5f + 3.0f * static_cast<float>(seat));
        // The callback supplies the placement, here the seat plus one. It captures seat by value
        // because it can be called after the loop has ended.
        huds.Add(rig.scene, player, rider, testing::c_quarters[seat], 3,
                 [seat](const engine::Component*) { return seat + 1; });
    }
    // The riders get pointers to these two configs, so both must live until the last frame is
    // ticked.
    TrickConfig rodeo;
    rodeo.trickName = "Rodeo";
    rodeo.color = {1.0f, 0.3f, 0.3f, 1.0f};
    PoseConfig indy;
    indy.poseName = "Indy";
    indy.color = {0.3f, 1.0f, 0.8f, 1.0f};
    riders[3]->SetCurrentTrick(&rodeo);
    riders[3]->SetCurrentPose(&indy);
    // Gives the first race a finished lap of 61.5 seconds and 12.3 seconds of the next.
    races[0].StartNewLap();
    races[0].AddDeltaTime(12.3f);
    rig.Frames(30);
    riders[0]->OnLand.Raise(true);
    riders[1]->OnSpinSuccess.Raise(540.0f, 0.0f);
    riders[2]->OnLand.Raise(false);
    huds.Huds()[3]->CheckpointPassed(1, "Reach the ski lift");
    // The events are raised after half a second of settling, and only 0.2 seconds pass before the
    // picture, so their messages are still fresh.
    rig.Frames(12);
    engine::RenderFrame frame = rig.Draw();
    engine::UiOverlays::AddScene(rig.scene, frame, {1280, 720});
    // Draw has already added the scene's overlays at 640×360, and the call above added them again
    // at picture size. Dropping the first half keeps the large set; with 8 overlays, the first 4
    // go. This relies on both calls adding the same number, so no frame may be ticked between
    // them.
    frame.overlays.erase(frame.overlays.begin(),
                         frame.overlays.begin() + static_cast<long>(frame.overlays.size() / 2));
    renderer->RequestScreenshot(path);
    renderer->Render(frame);
    EXPECT_EQ(renderer->LastScreenshotWritten(), true);
}

// The same for the result screen with nine rows (HUD_PICTURE names the PNG).
TEST(HudPictureTest, DISABLED_ResultBoards) {
    const char* path = std::getenv("HUD_PICTURE");
    std::unique_ptr<engine::Renderer> renderer = PictureRenderer(path);
    if (!renderer) {
        GTEST_SKIP() << "needs HUD_PICTURE (the PNG to write) and offscreen OpenGL";
    }
    testing::HudRig rig;
    BoardAssets boards = BoardAssets::Load(rig.data, rig.registry).Value();
    auto& screen = *boards.layout.Instantiate(rig.scene).AddComponent<HudAddon_Leaderboard>(&boards, 5);
    const engine::Color seats[] = {{1.0f, 0.2f, 0.8f, 1.0f},
                                   {0.3f, 0.9f, 0.2f, 1.0f},
                                   {0.2f, 0.5f, 1.0f, 1.0f},
                                   {1.0f, 0.55f, 0.1f, 1.0f}};
    screen.CreateScoreboard(
        "Race", 9, 5.0f,
        [&](int i, EndLeaderboardEntry& row) {
            // Rows 2, 5 and 8 become ghosts that share one name, and the four colours repeat over
            // the nine rows. Times run from 83.456 to 83.456 + 2.1 × 8 = 100.256 seconds, crossing
            // the minute and a half.
            row.Setup(i % 3 == 2 ? "Ghost of Kim" : "Rider " + std::to_string(i), i + 1,
                      83.456f + 2.1f * static_cast<float>(i), seats[i % 4], i % 3 == 2);
            return true;
        },
        nullptr);
    screen.CreateScoreboard(
        "World", 3, 5.0f,
        [&](int i, EndLeaderboardEntry& row) {
            row.Setup("W" + std::to_string(i), i + 1, 70.0f + static_cast<float>(i), engine::Color::White(),
                      false);
            return true;
        },
        nullptr);
    screen.ShowAvailableScoreboards();
    // 2.5 seconds is past the fade-in and still inside the first table's five, so the picture
    // shows "Race".
    rig.Frames(150);
    engine::RenderFrame frame;
    engine::UiOverlays::AddScene(rig.scene, frame, {1280, 720});
    renderer->RequestScreenshot(path);
    renderer->Render(frame);
    EXPECT_EQ(renderer->LastScreenshotWritten(), true);
}

}  // namespace
}  // namespace game
