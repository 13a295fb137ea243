// The race as the players see it: the real game with two bots on the shipped data,
// drawn offscreen with OpenGL. The HUD shows the lap line, the progress strip shows
// a marker per rider, and a rider put back on the course (the reset the reset key
// and a stuck rider go through; its speed reads 0) has its view darkened evenly:
// never a hard-edged dark shape over part of the view and its HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/ui/UiOverlays.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerRider.h"

namespace game {
namespace {

constexpr glm::ivec2 c_size{1280, 720};

// The drawn picture and what its interface put where.
struct Picture {
    engine::Image image;
    std::multimap<std::string, engine::UiDrawnElement> elements;  // by object name
};

// A rectangle of the picture in pixels from the top left.
struct Box {
    int x0, y0, x1, y1;
};

Box ViewBox(const engine::ViewportRect& view) {
    return {static_cast<int>(view.x * c_size.x), static_cast<int>((1.0f - view.y - view.height) * c_size.y),
            static_cast<int>((view.x + view.width) * c_size.x), static_cast<int>((1.0f - view.y) * c_size.y)};
}

float MeanLight(const engine::Image& image, const Box& box) {
    double sum = 0.0;
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            sum += (0.3 * p.r + 0.59 * p.g + 0.11 * p.b) / 255.0;
            ++count;
        }
    }
    return count > 0 ? static_cast<float>(sum / count) : 0.0f;
}

// The left and right quarters of a view, between its top and bottom HUD rows.
std::pair<Box, Box> Sides(const Box& view) {
    const int w = view.x1 - view.x0;
    const int h = view.y1 - view.y0;
    const int top = view.y0 + h / 4, bottom = view.y1 - h / 4;
    return {{view.x0 + w / 16, top, view.x0 + w / 4, bottom},
            {view.x1 - w / 4, top, view.x1 - w / 8, bottom}};
}

class RacePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto device = engine::RenderDevices::CreateOffscreen(c_size, &error);
        if (!device) {
            GTEST_SKIP() << "no offscreen OpenGL: " << error;
        }
        renderer = std::make_unique<engine::Renderer>(std::move(device));
        ASSERT_TRUE(data.Ok()) << data.Error();
        engine::DataFolder::SetMain(&*data);  // the riders' looks and cameras, as in the game
        GameBootSettings settings;
        settings.data = &*data;
        settings.memoryStorage = true;
        settings.bots = 2;
        settings.seed = 7;
        settings.botsSkipIntro = true;
        settings.botMode = "single_race_mode";  // players who have done the tutorial, racing ghosts
        session = BootGame(runtime, settings, error);
        ASSERT_NE(session, nullptr) << error;
        render = runtime.OnRender.Subscribe([this] {
            if (!draw) {
                return;
            }
            draw = false;
            engine::RenderFrame frame = engine::SceneFrame::Build(runtime.Scenes());
            engine::UiOverlays::AddScenes(runtime.Scenes(), frame, c_size);
            renderer->Render(frame);
            Picture picture;
            picture.image = renderer->Capture().value_or(engine::Image{});
            for (const engine::UiDrawList& list : frame.overlays) {
                for (const engine::UiDrawnElement& element : list.elements) {
                    picture.elements.emplace(element.name, element);
                }
            }
            drawn = std::move(picture);
        });
    }

    void TearDown() override { engine::DataFolder::SetMain(nullptr); }

    // Ticks until the race has run this long (at most a few minutes of game).
    bool RaceFor(double seconds) {
        GameManager& game = *GameManager::Game();
        int inRace = 0;
        for (int i = 0; i < 60 * 300; ++i) {
            runtime.Tick(1.0f / 60.0f);
            inRace = game.GameState() == GameStates::GAME ? inRace + 1 : 0;
            if (inRace >= static_cast<int>(seconds * 60.0)) {
                return true;
            }
        }
        return false;
    }
    // The next frame's picture; with RACE_PICTURES set, also written there to look at.
    Picture Draw(const std::string& name) {
        draw = true;
        runtime.Tick(1.0f / 60.0f);
        if (const char* folder = std::getenv("RACE_PICTURES")) {
            engine::PngFile::Write(std::string(folder) + "/" + name + ".png", drawn->image);
        }
        return std::move(*drawn);
    }

    engine::AssetResult<engine::DataFolder> data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<GameSession> session;
    engine::Subscription render;
    bool draw = false;
    std::optional<Picture> drawn;
};

TEST_F(RacePictureTest, TheLapLineAndTheProgressStripShowAndAResetDarkensTheWholeViewEvenly) {
    ASSERT_TRUE(RaceFor(6.0)) << "the race never ran";
    GameManager& game = *GameManager::Game();
    const std::vector<AirPlayer*> riders =
        game.FindAirPlayers([](const AirPlayer& p) { return p.IsReady() && p.PlayerController(); });
    ASSERT_EQ(riders.size(), 2u);
    const Picture before = Draw("before-reset");
    ASSERT_FALSE(before.image.IsEmpty());

    // Each HUD's lap line, drawn: bright glyph pixels in its rectangle.
    ASSERT_EQ(before.elements.count("Lap"), 2u);
    for (auto [at, end] = before.elements.equal_range("Lap"); at != end; ++at) {
        const engine::UiDrawnElement& lap = at->second;
        EXPECT_EQ(lap.text, "Lap 1/1") << "the beginners' track is raced once";
        const Box box{static_cast<int>(lap.rect.x), c_size.y - static_cast<int>(lap.rect.y + lap.rect.w),
                      static_cast<int>(lap.rect.x + lap.rect.z), c_size.y - static_cast<int>(lap.rect.y)};
        int bright = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const glm::u8vec4 p = before.image.At(x, y);
                bright += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 150) << "the lap line's white letters";
    }
    // The strip's markers, one per rider in its seat colour, on the screen's right edge.
    ASSERT_EQ(before.elements.count("RiderIcon"), 2u);
    std::vector<glm::vec3> seatColours;
    for (const AirPlayer* rider : riders) {
        seatColours.emplace_back(rider->Color().r, rider->Color().g, rider->Color().b);
    }
    for (auto [at, end] = before.elements.equal_range("RiderIcon"); at != end; ++at) {
        const glm::vec4 r = at->second.rect;
        EXPECT_GT(r.x, c_size.x - 60.0f) << "on the right edge";
        const glm::u8vec4 p =
            before.image.At(static_cast<int>(r.x + r.z / 2), c_size.y - static_cast<int>(r.y + r.w / 2));
        const glm::vec3 shown = glm::vec3(p) / 255.0f;
        bool matches = false;
        for (const glm::vec3& seat : seatColours) {
            matches = matches || glm::length(shown - seat) < 0.15f;
        }
        EXPECT_TRUE(matches) << "marker " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    EXPECT_GE(before.elements.count("GhostIcon"), 1u) << "the backup ghosts have markers too";

    // The first rider is put back on the course with its transition.
    auto* rider = dynamic_cast<IPlayerRider*>(riders[0]->PlayerController());
    ASSERT_NE(rider, nullptr);
    rider->ResetPosition(true);
    const Box resetView = ViewBox(game.AdjustForOverlay(game.GetCurrentRectConfig(0, 2)));
    const Box otherView = ViewBox(game.AdjustForOverlay(game.GetCurrentRectConfig(1, 2)));
    const auto [left, right] = Sides(resetView);
    const float leftBefore = MeanLight(before.image, left), rightBefore = MeanLight(before.image, right);
    const float otherBefore = MeanLight(before.image, otherView);
    // Before the rider jumps (a quarter second in): darker and darker, evenly across the view.
    float last = 1.0f;
    for (int frames : {5, 6}) {
        for (int i = 1; i < frames; ++i) {
            runtime.Tick(1.0f / 60.0f);
        }
        const Picture during = Draw("reset-" + std::to_string(frames));
        const float leftShare = MeanLight(during.image, left) / leftBefore;
        const float rightShare = MeanLight(during.image, right) / rightBefore;
        EXPECT_LT(leftShare, last) << "the view darkens";
        EXPECT_NEAR(leftShare, rightShare, 0.12f)
            << "no edge across the view: left " << leftShare << ", right " << rightShare;
        EXPECT_NEAR(MeanLight(during.image, otherView) / otherBefore, 1.0f, 0.15f)
            << "the other view is untouched";
        last = leftShare;
    }
    EXPECT_LT(last, 0.85f) << "the cover is on its way";
}

}  // namespace
}  // namespace game
