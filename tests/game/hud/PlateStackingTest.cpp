#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/plates/PlateSize.h"
#include "game/ui/plates/PlateStacking.h"

namespace game {
namespace {

// Plates 0.2 wide and 0.1 high (view heights) unless told.
PlateOnScreen At(float x, float bottom, float distance, float width = 0.2f, float height = 0.1f) {
    return {x, bottom, width, height, distance};
}

TEST(PlateStackingTest, FartherPlatesRiseJustAboveTheNearerOnesTheyWouldCover) {
    struct Case {
        const char* what;
        std::vector<PlateOnScreen> plates;
        std::vector<float> lifts;
    };
    const std::vector<Case> cases = {
        {"apart side by side", {At(0.0f, 0.0f, 10.0f), At(0.3f, 0.0f, 12.0f)}, {0.0f, 0.0f}},
        {"apart one above the other", {At(0.0f, 0.0f, 10.0f), At(0.0f, 0.15f, 12.0f)}, {0.0f, 0.0f}},
        // The farther one (given first) goes up to the nearer one's top plus a little air.
        {"overlapping", {At(0.05f, 0.02f, 20.0f), At(0.0f, 0.0f, 10.0f)}, {0.085f, 0.0f}},
        // A pile of three: each farther plate over the one below it.
        {"pile",
         {At(0.0f, 0.0f, 10.0f), At(0.0f, 0.0f, 30.0f), At(0.0f, 0.0f, 20.0f)},
         {0.0f, 0.21f, 0.105f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> lifts = StackPlates(c.plates);
        ASSERT_EQ(lifts.size(), c.lifts.size()) << c.what;
        for (std::size_t i = 0; i < lifts.size(); ++i) {
            EXPECT_NEAR(lifts[i], c.lifts[i], 1e-5f) << c.what << " plate " << i;
        }
    }
}

TEST(PlateStackingTest, EveryPlateGetsTheSameAnswerWhicheverOrderTheyAreListedIn) {
    const std::vector<PlateOnScreen> plates = {At(0.0f, 0.0f, 10.0f), At(0.1f, 0.05f, 15.0f),
                                               At(-0.1f, 0.02f, 25.0f)};
    const std::vector<PlateOnScreen> reversed(plates.rbegin(), plates.rend());
    const std::vector<float> a = StackPlates(plates);
    const std::vector<float> b = StackPlates(reversed);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i], b[plates.size() - 1 - i]) << i;
    }
}

TEST(PlateSizeTest, TheNearestNameReadsFromTheSofaAndFartherOnesALittleSmaller) {
    // A name 0.23 m tall seen with a 60° lens in half the screen's height.
    constexpr float c_cap = 0.23f, c_fov = 60.0f, c_half = 0.5f;
    auto shownCap = [&](float distance, float nearest) {
        const float scale = PlateSize::ReadableScale(c_cap, distance, nearest, c_fov, c_half);
        return c_cap * scale * c_half / (2.0f * distance * std::tan(glm::radians(c_fov) * 0.5f));
    };
    struct Case {
        float distance, nearest, shareOfNearest;
    };
    const Case cases[] = {{8.0f, 8.0f, 1.0f},
                          {30.0f, 30.0f, 1.0f},  // the nearest, wherever it is
                          {16.0f, 8.0f, 0.707f},
                          {40.0f, 8.0f, 0.6f},  // farther: less, not below 60%
                          {80.0f, 10.0f, 0.6f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(shownCap(c.distance, c.nearest), PlateSize::c_nearestCapHeight * c.shareOfNearest, 1e-4f)
            << c.distance << " m, nearest " << c.nearest << " m";
    }
    // Close enough to read as it is: the plate keeps its size.
    EXPECT_FLOAT_EQ(PlateSize::ReadableScale(c_cap, 1.0f, 1.0f, c_fov, c_half), 1.0f);
    // Nothing to measure: left alone.
    EXPECT_FLOAT_EQ(PlateSize::ReadableScale(0.0f, 10.0f, 10.0f, c_fov, c_half), 1.0f);
    EXPECT_FLOAT_EQ(PlateSize::ReadableScale(c_cap, 10.0f, 10.0f, c_fov, 0.0f), 1.0f);
}

}  // namespace
}  // namespace game
