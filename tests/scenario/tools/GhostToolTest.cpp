/*
 * Runs the executable's ghost subcommands through the shell and checks their exit status and
 * printed text. Recordings from the fuzz corpus, the shipped replays and freshly recorded ghosts
 * go through the same verify command, so what the recorder writes is held to the rule the shipped
 * files meet. The statuses follow one pattern: 0 for success, 1 for a file or track that can't be
 * used, 2 for a malformed command line.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "tests/support/RunSplitslope.h"

namespace {

using testsupport::RunSplitslope;

// Ends in a slash because the tests append bare file names to it.
const std::string c_corpus = std::string(SPLITSLOPE_SOURCE_DIR) + "/tests/fuzz/corpus/";

TEST(GhostTool, PrintsTheHeaderOfEveryForm) {
    // The backup-file form (compressed bytes) and the high-score form (Base64 text).
    for (const char* file : {"python-run.replay", "python-run.txt"}) {
        // The command line goes through a shell, so the single quotes keep a source path with
        // spaces as one argument.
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

TEST(GhostTool, VerifyPassesOnlyRecordingsThatCanRace) {
    for (const char* file : {"python-run.replay", "python-run.txt"}) {
        const auto run = RunSplitslope("ghost verify '" + c_corpus + file + "'");
        EXPECT_EQ(run.status, 0) << file << "\n" << run.output;
        EXPECT_NE(run.output.find("ok: "), std::string::npos) << run.output;
    }
    struct Case {
        std::string file;
        std::string says;
    };
    // Each file is refused for a different reason, and the text is checked because status 1 alone
    // couldn't tell those reasons apart.
    const Case refused[] = {
        {c_corpus + "python-run-plain.bin", "the game reads only the compressed forms"},
        {c_corpus + "empty.replay", "a ghost needs more than 3"},
        {std::string(SPLITSLOPE_SOURCE_DIR) + "/README.md", "does not decode"},
        {"/nonexistent/run.replay", "cannot read"},
    };
    for (const Case& c : refused) {
        const auto run = RunSplitslope("ghost verify '" + c.file + "'");
        EXPECT_EQ(run.status, 1) << c.file << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.file << "\n" << run.output;
    }
}

TEST(GhostTool, EveryShippedBackupGhostVerifies) {
    const std::filesystem::path replays = std::filesystem::path(SPLITSLOPE_SOURCE_DIR) / "data/Replays";
    // Counted so that an empty folder can't pass: the loop would then check nothing.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        const auto run = RunSplitslope("ghost verify '" + entry.path().string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(GhostTool, RecordsTheFourBackupGhostsOfATrack) {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // removal that follows clears what an earlier process with the same id may have left.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("splitslope-backups-" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    const auto run = RunSplitslope("ghost record-backups --track summit_sprint --out '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    for (int place = 0; place < 4; ++place) {
        // The last number in the file name is the start place, and verify must report the same
        // place from the recording, so swapped files would fail.
        const std::filesystem::path file =
            out / ("Replays/SummitSprint-1-6-" + std::to_string(place) + ".replay");
        const auto verified = RunSplitslope("ghost verify '" + file.string() + "'");
        EXPECT_EQ(verified.status, 0) << verified.output;
        EXPECT_NE(verified.output.find("start place " + std::to_string(place)), std::string::npos)
            << verified.output;
    }
    std::filesystem::remove_all(out);

    EXPECT_EQ(RunSplitslope("ghost record-backups --track no_such_track --out '" + out.string() + "'").status,
              1);
    EXPECT_EQ(RunSplitslope("ghost record-backups --frobnicate").status, 2);
}

}  // namespace
