/*
 * Compares the whole rich-text string that FormatPlacement builds for a set of ranks and numeral
 * sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/hud/HudFormats.h"

namespace game {
namespace {

TEST(HudFormatsTest, PlacementWritesTheNumeralAtFullSizeAndTheSuffixAtTheTextSize) {
    struct Case {
        int rank;
        float numeralSize;
        const char* text;
    };
    // Whole sizes are written without decimals and fractional ones keep them, as in 37.5. Rank 0
    // takes the same suffix as 4 and 5.
    const Case cases[] = {
        {1, 96.0f, "<size=96>1</size>st"},   {2, 96.0f, "<size=96>2</size>nd"},
        {3, 96.0f, "<size=96>3</size>rd"},   {4, 96.0f, "<size=96>4</size>th"},
        {5, 96.0f, "<size=96>5</size>th"},   {0, 96.0f, "<size=96>0</size>th"},
        {1, 37.5f, "<size=37.5>1</size>st"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatPlacement(c.rank, c.numeralSize), c.text) << c.rank;
    }
}

}  // namespace
}  // namespace game
