/*
 * Checks that nested captures both record what is logged while they live, with the console
 * switched off meanwhile.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CapturesSeeEveryLevelAndNest) {
    Log::SetConsoleEnabled(false);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("[AirCon] Ready: 0");
        Log::Error("Player id: 7 not registered!");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "Ready"));
        // Level and text must match in the same entry.
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "Ready"));
        EXPECT_EQ(inner.Count(LogLevel::Error), 1u);
    }
    Log::Info("after");
    // Two entries from the inner block plus the later info.
    EXPECT_EQ(outer.Entries().size(), 3u);
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
