#include <gtest/gtest.h>

#include <cmath>

#include "game/race/leaderboards/RowTimeFormat.h"
#include "game/services/TimeText.h"
#include "game/ui/hud/HudFormats.h"

namespace game {
namespace {

// Every place that shows a race time agrees: the running lap timer pads the
// minutes, the finish panel, track cards and board rows do not, and all round to
// hundredths before the minutes are split off.
TEST(TimeText, EveryRaceTimeFormatAgrees) {
    struct Row {
        double seconds;
        const char* padded;
        const char* plain;
    };
    const Row rows[] = {
        {75.456, "01:15.46", "1:15.46"},   {75.5, "01:15.50", "1:15.50"},
        {83.456, "01:23.46", "1:23.46"},   {9.5, "00:09.50", "0:09.50"},
        {0.0, "00:00.00", "0:00.00"},      {125.0, "02:05.00", "2:05.00"},
        {600.0, "10:00.00", "10:00.00"},   {3725.0, "62:05.00", "62:05.00"},
        {59.999, "01:00.00", "1:00.00"},   {59.996, "01:00.00", "1:00.00"},
        {59.994, "00:59.99", "0:59.99"},   {119.9951, "02:00.00", "2:00.00"},
        {-3.0, "00:00.00", "0:00.00"},     {NAN, "00:00.00", "0:00.00"},
        {INFINITY, "00:00.00", "0:00.00"}, {1e300, "16666666:40.00", "16666666:40.00"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatRaceTime(r.seconds, true), r.padded) << r.seconds;
        EXPECT_EQ(FormatRaceTime(r.seconds), r.plain) << r.seconds;
        EXPECT_EQ(FormatLapTime(r.seconds), r.padded) << r.seconds;
        EXPECT_EQ(FormatBoardTime(r.seconds), r.plain) << r.seconds;
        EXPECT_EQ(FormatRowTime(r.seconds), r.plain) << r.seconds;
    }
    EXPECT_EQ(FormatRaceTime(75.46f, true), "01:15.46") << "a float's nearest double still rounds as written";
}

}  // namespace
}  // namespace game
