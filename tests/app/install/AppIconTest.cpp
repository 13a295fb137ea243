#include "app/AppIcon.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The icon keeps the master's colours at every size (its left half red, its right
// half blue) and is clear outside its rounded corners.
TEST(AppIconTest, EverySizeKeepsTheColoursWithClearCorners) {
    engine::Image master(AppIcon::c_masterSize, AppIcon::c_masterSize);
    for (int y = 0; y < master.height; ++y) {
        for (int x = 0; x < master.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * master.width + x) * 4;
            const bool left = x < master.width / 2;
            master.pixels[i] = left ? 255 : 0;
            master.pixels[i + 2] = left ? 0 : 255;
            master.pixels[i + 3] = 255;
        }
    }
    for (int size : AppIcon::Sizes()) {
        SCOPED_TRACE(size);
        const engine::Image icon = AppIcon::Scaled(master, size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The corner pixel itself is a few hundredths inside the curve at the smallest sizes.
        EXPECT_LT(icon.At(0, 0).a, 16);
        EXPECT_LT(icon.At(size - 1, size - 1).a, 16);
        EXPECT_EQ(icon.At(size / 2, 0).a, 255);
        EXPECT_EQ(icon.At(size / 4, size / 2), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(icon.At(size * 3 / 4, size / 2), glm::u8vec4(0, 0, 255, 255));
    }
    EXPECT_EQ(AppIcon::FileName(48), "Icons/App/splitslope_48.png");
}

}  // namespace
}  // namespace app
