#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/hud/HudFormats.h"

namespace game {
namespace {

TEST(HudFormatsTest, RaceTimesRunningAndOnBoards) {
    struct Case {
        double seconds;
        const char* running;
        const char* board;
    };
    const Case cases[] = {
        {75.456, "01:15.46", "1:15.46"},  {600.0, "10:00.00", "10:00.00"}, {83.456, "01:23.46", "1:23.46"},
        {9.5, "00:09.50", "0:09.50"},     {0.0, "00:00.00", "0:00.00"},    {59.996, "00:59.99", "0:59.99"},
        {3725.0, "62:05.00", "62:05.00"}, {-3.0, "00:00.00", "0:00.00"},   {NAN, "00:00.00", "0:00.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLapTime(c.seconds), c.running) << c.seconds;
        EXPECT_EQ(FormatBoardTime(c.seconds), c.board) << c.seconds;
    }
}

TEST(HudFormatsTest, PlacementWritesTheNumeralAtFullSizeAndTheSuffixAtTheTextSize) {
    struct Case {
        int rank;
        float numeralSize;
        const char* text;
    };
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
