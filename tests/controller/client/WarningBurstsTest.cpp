/*
 * Feeds WarningBursts warnings at made-up times and checks how it groups them. The first warning
 * of a burst is logged as it stands and later ones are only counted, until a flush, a long-running
 * flood or the destructor reports the count. Times are passed in as offsets from one start point,
 * so nothing has to sleep.
 */
#include "controller/client/WarningBursts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace controller {
namespace {

using namespace std::chrono_literals;

// Warnings at given times (ms) and the lines logged for them.
TEST(WarningBursts, OneLineOpensABurstAndOneLineCountsTheRest) {
    struct Case {
        const char* what;
        std::vector<int> warnAtMs;
        int flushAtMs;  // -1: the source goes away
        std::vector<std::string> lines;
    };
    // In the long flood the warnings from 900 to 10800 ms are the 12 of the first count. The one
    // at 11700 ms is counted afresh, but its 11.7 s still run from the start of the burst.
    const std::vector<Case> cases = {
        {"a single warning", {0}, 2000, {"first"}},
        {"a burst", {0, 10, 20, 30}, 2000, {"first", "Flood from device 3: 3 more in 0.0 s"}},
        {"a burst still going", {0, 10, 20}, 500, {"first"}},
        {"two bursts",
         {0, 10, 1500, 1510},
         3000,
         {"first", "Flood from device 3: 1 more in 0.0 s", "first", "Flood from device 3: 1 more in 0.0 s"}},
        {"a long flood is reported every 10 s",
         {0, 900, 1800, 2700, 3600, 4500, 5400, 6300, 7200, 8100, 9000, 9900, 10800, 11700},
         -1,
         {"first", "Flood from device 3: 12 more in 10.8 s", "Flood from device 3: 1 more in 11.7 s"}},
        {"the source goes away", {0, 10}, -1, {"first", "Flood from device 3: 1 more in 0.0 s"}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto start = WarningBursts::Clock::now();
        {
            // Lives in an inner block so that its destructor has run, and logged what was still
            // pending, before the entries are collected below.
            WarningBursts bursts("device 3");
            for (const int ms : c.warnAtMs) {
                bursts.Warn("Flood", "first", start + std::chrono::milliseconds(ms));
            }
            if (c.flushAtMs >= 0) {
                bursts.Flush(start + std::chrono::milliseconds(c.flushAtMs));
                // A burst is over once more than 1000 ms have passed since its last warning: with
                // the last at 20 ms, a flush at 500 ms leaves it open, while 2000 ms is past the
                // limit of 1020 ms.
                EXPECT_EQ(bursts.Empty(), c.flushAtMs > c.warnAtMs.back() + 1000) << c.what;
                log.Clear();
                bursts.Flush(start + std::chrono::milliseconds(c.flushAtMs));
                EXPECT_TRUE(log.Entries().empty()) << c.what << ": reported once";
                continue;
            }
        }
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            lines.push_back(entry.text);
        }
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

}  // namespace
}  // namespace controller
