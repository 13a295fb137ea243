#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace game
