/*
 * Checks where each rider's view lies on the screen, in rectangles given as fractions of its width
 * and height. The first tests take fixed layouts and the rig's manager: shrinking a view under an
 * overlay, and looking up layouts or seats that do not exist. The others load the layout file the
 * game ships with and test its geometry, then feed broken texts to the same reader and look at the
 * error messages.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/ConfigFile.h"
#include "engine/core/Log.h"
#include "game/core/GameManagerSettings.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

// Compares with a small tolerance, as scaled float values need not be exactly equal.
bool SameRect(const engine::ViewportRect& a, const engine::ViewportRect& b) {
    return std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f &&
           std::abs(a.width - b.width) < 1e-6f && std::abs(a.height - b.height) < 1e-6f;
}

TEST(SplitScreen, OverlayHeightSqueezesTheLayoutBelowIt) {
    const SplitScreenConfig::RectHolder full{0, {0.0f, 0.0f, 1.0f, 1.0f}};
    EXPECT_TRUE(SameRect(full.GetAdjustedRect(0.0f, 720.0f), full.rect));
    // An overlay of 180 in 720 takes a quarter, leaving a factor of 0.75 for y and height; x and
    // width stay. The upper half view below thus goes from 0.5 to 0.375 in both.
    EXPECT_TRUE(SameRect(full.GetAdjustedRect(180.0f, 720.0f), {0.0f, 0.0f, 1.0f, 0.75f}));
    const SplitScreenConfig::RectHolder top{0, {0.5f, 0.5f, 0.5f, 0.5f}};
    EXPECT_TRUE(SameRect(top.GetAdjustedRect(180.0f, 720.0f), {0.5f, 0.375f, 0.5f, 0.375f}));
}

TEST(SplitScreen, MissingLayoutsAndSeatsGiveNothingWithAnError) {
    GameRig rig;  // has only the two-rider layout
    engine::LogCapture log;
    EXPECT_EQ(rig.manager->GetSplitConfig(0), nullptr);
    EXPECT_EQ(rig.manager->GetSplitConfig(5), nullptr);
    // One rider is a valid count, but the rig sets no layout for it, so the answer is the same
    // null as for 0 and 5.
    EXPECT_EQ(rig.manager->GetSplitConfig(1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Split screen config not found for player count: 5"));
    // The arguments are seat and rider count. Without a layout for three riders, or without a seat
    // 3 in the layout for two, the result is a rectangle of zero size and not a null.
    EXPECT_TRUE(SameRect(rig.manager->GetCurrentRectConfig(0, 3).rect, {0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(SameRect(rig.manager->GetCurrentRectConfig(1, 2).rect, {0.0f, 0.0f, 1.0f, 0.5f}));
    EXPECT_TRUE(SameRect(rig.manager->GetCurrentRectConfig(3, 2).rect, {0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "3 has no associated Rect!"));
}

TEST(SplitScreen, ShippedLayoutsGiveEverySeatItsOwnPartOfTheScreen) {
    auto data = engine::DataFolder::Open(std::filesystem::path(SPLITSLOPE_SOURCE_DIR) / "data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    auto layouts = engine::ConfigFile::Load<SplitScreenLayouts>(*data, "Configs/SplitScreenLayouts.json");
    ASSERT_TRUE(layouts.Ok()) << layouts.Error();
    // Indexed by rider count minus one, so byCount[0] is the layout for a single rider.
    const std::optional<SplitScreenConfig>* byCount[] = {&layouts->onePlayer, &layouts->twoPlayer,
                                                         &layouts->threePlayer, &layouts->fourPlayer};
    for (int riders = 1; riders <= 4; ++riders) {
        ASSERT_TRUE(byCount[riders - 1]->has_value()) << riders;
        const SplitScreenConfig& layout = byCount[riders - 1]->value();
        float covered = 0.0f;
        for (int seat = 0; seat < riders; ++seat) {
            const engine::ViewportRect r = layout.GetRect(seat).rect;
            // A seat missing from the file would have no area, as a failed lookup gives a zero
            // rectangle.
            EXPECT_GT(r.width * r.height, 0.0f) << riders << " riders, seat " << seat;
            EXPECT_LE(r.x + r.width, 1.0f);
            EXPECT_LE(r.y + r.height, 1.0f);
            covered += r.width * r.height;
            // Comparing only with lower seats covers each pair once, which makes six pairs for
            // four riders.
            for (int other = 0; other < seat; ++other) {
                const engine::ViewportRect o = layout.GetRect(other).rect;
                // Two views are apart if one ends at or before the start of the other in x or in
                // y, so sharing an edge is allowed.
                const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                                   o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << riders << " riders: seats " << seat << " and " << other << " overlap";
            }
        }
        // The parts may leave some of the screen empty but may not add up to more than all of it.
        // The margin allows for float rounding in the sum.
        EXPECT_LE(covered, 1.0f + 1e-6f);
    }
}

// The cases are a rectangle of three numbers, one wider than the screen, a seat listed twice and
// an entry without a seat. All four are valid JSON, so parsing must succeed and the error must
// come from reading the fields.
TEST(SplitScreen, BadLayoutFilesNameTheField) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"twoPlayer": {"splitRects": [{"designatedPlayer": 0, "rect": [0, 0, 1]}]}})", "rect"},
        {R"({"twoPlayer": {"splitRects": [{"designatedPlayer": 0, "rect": [0, 0, 2, 1]}]}})", "rect"},
        {R"({"twoPlayer": {"splitRects": [{"designatedPlayer": 0, "rect": [0, 0, 1, 1]},
                                          {"designatedPlayer": 0, "rect": [0, 0, 1, 1]}]}})",
         "seat id used twice"},
        {R"({"twoPlayer": {"splitRects": [{"rect": [0, 0, 1, 1]}]}})", "designatedPlayer"},
    };
    for (const auto& c : cases) {
        // The text comes from the case and not from disk. The path is passed along so that the
        // message can name the file.
        auto document = engine::ConfigFile::Parse(c.text, "data/Configs/SplitScreenLayouts.json");
        ASSERT_TRUE(document.Ok());
        auto layouts =
            engine::ConfigFile::Read<SplitScreenLayouts>(*document, "data/Configs/SplitScreenLayouts.json");
        ASSERT_FALSE(layouts.Ok()) << c.text;
        EXPECT_NE(layouts.Error().find(c.field), std::string::npos) << layouts.Error();
        EXPECT_NE(layouts.Error().find("SplitScreenLayouts.json"), std::string::npos) << layouts.Error();
    }
}

}  // namespace
}  // namespace game::testing
