#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunSplitslope.h"

namespace {

using testsupport::RunSplitslope;

const std::string c_corpus = std::string(SPLITSLOPE_SOURCE_DIR) + "/tests/fuzz/corpus/";

TEST(GhostTool, PrintsTheHeaderOfEveryForm) {
    // The backup-file form (compressed bytes) and the high-score form (Base64 text).
    for (const char* file : {"python-run.replay", "python-run.txt"}) {
        const auto run = RunSplitslope("ghost info '" + c_corpus + file + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("track:       Tutorial (version 1, start place 2)"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("samples:     6"), std::string::npos) << run.output;
    }
}

TEST(GhostTool, RefusesWhatIsNotARecording) {
    const auto notGhost = RunSplitslope("ghost info '" + std::string(SPLITSLOPE_SOURCE_DIR) + "/README.md'");
    EXPECT_EQ(notGhost.status, 1) << notGhost.output;
    EXPECT_NE(notGhost.output.find("is not a readable ghost recording"), std::string::npos)
        << notGhost.output;

    const auto missing = RunSplitslope("ghost info /nonexistent/run.replay");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_EQ(RunSplitslope("ghost info").status, 2);
    EXPECT_EQ(RunSplitslope("ghost frobnicate x").status, 2);
}

}  // namespace
