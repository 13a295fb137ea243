/*
 * Starts the built game program as a separate process and judges it from outside, by its exit
 * status, its printed text and its JSON report. Most tests go through RunSplitslope, which hands
 * back status and output once the program has ended; the signal test forks the program itself
 * because it must act while the child still runs. Environment changes are made in the test process
 * before a start, so that the program inherits them. Status 0 stands for a normal end, 2 for a
 * command line that is refused, and 1 for a run that cannot start or cannot deliver its result.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunSplitslope.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::RunOutcome;
using testsupport::RunSplitslope;

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The game keeps its database in the state folder: never the user's own.
        ::setenv("XDG_DATA_HOME", _dir.c_str(), 1);
    }
    // Must stay declared before _dir: members are initialised in declaration order, and _dir takes
    // its path from this one.
    testsupport::TempDir _temp{"headless"};
    const fs::path _dir = _temp.Path();
};

TEST_F(HeadlessRunTest, SixHundredFramesAreTenSimulatedSeconds) {
    const fs::path report = _dir / "r.json";
    const Outcome run = RunSplitslope("--headless --frames 600 --seed 7 --report '" + report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("600 frames, 10.00 s simulated"), std::string::npos) << run.output;

    std::ifstream file(report);
    ASSERT_TRUE(file) << "no report written";
    // With exceptions off, malformed JSON gives a discarded value, which the is_object check below
    // turns into a plain test failure.
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(json.is_object());
    // The defaults lie outside what the checks accept (-1 frames, seed 0 against 7), so a missing
    // key fails too.
    EXPECT_EQ(json.value("frames", -1), 600);
    // Allows only a few units in the last place, so rounding drift built up over 600 steps would
    // show here.
    EXPECT_DOUBLE_EQ(json.value("sim_seconds", -1.0), 10.0);
    EXPECT_GE(json.value("wall_seconds", -1.0), 0.0);
    EXPECT_EQ(json.value("seed", 0), 7);
    EXPECT_FALSE(fs::exists(report.string() + ".tmp"));
}

TEST_F(HeadlessRunTest, WithoutADisplayTheWindowedRunSaysItCannotOpenAWindowAndStops) {
    // A video driver that does not exist: no window, as on a machine without a display.
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // Neither argument list has --headless, so both runs need a window.
    for (const char* arguments : {"--frames 2 --listen 127.0.0.1:0", "--frames 2 --size 800x600"}) {
        const Outcome run = RunSplitslope(arguments);
        // These checks do not abort the test, so a failure still reaches the unsetenv that
        // restores the video driver for later tests.
        EXPECT_EQ(run.status, 1) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot open the game window ("), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("run with --headless (no pictures) or --offscreen"), std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("game running"), std::string::npos) << "no game without its window";
    }
    ::unsetenv("SDL_VIDEODRIVER");
}

TEST_F(HeadlessRunTest, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // Each message is a fragment looked for anywhere in the output, so the wording around it may
    // change freely.
    const Case cases[] = {
        {"--headless --frames abc", "option --frames: 'abc' is not"},
        {"--headless --frames", "option --frames needs"},
        {"--headless --warp 9", "unknown option '--warp'"},
        {"--headless --frames 1 --data-dir /nonexistent/splitslope-data", "--data-dir"},
        {"no-such-tool", "unknown command 'no-such-tool'"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSplitslope(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// Bots told to pick a mode the menu does not offer would pick another one, more skills than bots
// leave it open which bot rides how, and an unknown track would be swapped for another: the game
// does not start.
TEST_F(HeadlessRunTest, BotsToldWhatTheyCannotDoStopTheRun) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // The mode fragments stop after cup_mode with the bracket still open, so more modes may follow
    // on the menu without breaking these cases.
    const Case cases[] = {
        {"--bots 1 --mode race_mode",
         "--mode 'race_mode' is not on the mode menu (single_race_mode, cup_mode"},
        // On the phones' menu, but no mode of that name is set up: it would never end.
        {"--bots 1 --mode timeattack_mode",
         "--mode 'timeattack_mode' is not on the mode menu (single_race_mode, cup_mode"},
        {"--bots 2 --bot-skill idle --bot-skill novice --bot-skill expert",
         "--bot-skill is given 3 times for 2 bots (give it once for all, or once a bot)"},
        // A track the game does not have would race another one: the error names the tracks.
        {"--bots 2 --track bogus",
         "--track 'bogus' is not a track of the game (pinewood_run, glacier_gully, summit_sprint, "
         "midnight_pipe, aurora_ridge, tutorial)"},
        {"--track bogus", "--track 'bogus' is not a track of the game (pinewood_run"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunSplitslope("--headless --frames 60 " + std::string(c.arguments) +
                                          " --state-dir '" + (_dir / "state").string() + "'");
        // Status 1 and not 2: these options are well formed, and it is their values that do not
        // fit the game or each other.
        EXPECT_EQ(run.status, 1) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST_F(HeadlessRunTest, TheLanguageComesFromTheCommandLineElseTheLocale) {
    struct Case {
        const char* locale;
        const char* arguments;
        int status;
        const char* message;
    };
    // The region is dropped (de_AT gives 'de'), the option beats the locale (EN over de_DE) in
    // either letter case, and a language without translations falls back to English with status 0.
    // Only a malformed code such as 'deutsch' stops the run.
    const Case cases[] = {
        {"de_AT.UTF-8", "", 0, "The game speaks 'de' (de.json)"},
        {"C.UTF-8", "--language de", 0, "The game speaks 'de' (de.json)"},
        {"de_DE.UTF-8", "--language EN", 0, ""},
        {"fr_FR.UTF-8", "", 0, "No translations for the language 'fr'; the game speaks English"},
        {"C.UTF-8", "--language deutsch", 1, "--language wants a two-letter language code, like de or en"},
    };
    const char* was = std::getenv("LANG");
    // Copied because the setenv calls below may invalidate the pointer getenv returned.
    const std::string saved = was != nullptr ? was : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are cleared for LANG alone to
    // decide.
    for (const Case& c : cases) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", c.locale, 1);
        const Outcome run = RunSplitslope("--headless --frames 30 " + std::string(c.arguments) +
                                          " --state-dir '" + (_dir / "state").string() + "'");
        EXPECT_EQ(run.status, c.status) << c.locale << " " << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.locale << " " << c.arguments << "\n"
                                                                 << run.output;
        // An empty message is found at position 0 of any output, so the check above proves nothing
        // for that case; this one does.
        if (*c.message == '\0') {
            EXPECT_EQ(run.output.find("The game speaks"), std::string::npos) << "English needs no file";
        }
    }
    saved.empty() ? ::unsetenv("LANG") : ::setenv("LANG", saved.c_str(), 1);
}

TEST_F(HeadlessRunTest, AReportThatCannotBeWrittenFailsTheRun) {
    // The parent folder is never created, so the report file cannot be opened there.
    const fs::path report = _dir / "missing-folder" / "r.json";
    const Outcome run = RunSplitslope("--headless --frames 1 --report '" + report.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("--report"), std::string::npos) << run.output;
}

// Without --frames the game runs until SIGTERM (or SIGINT), then ends its frame,
// prints the summary, writes the report and exits normally.
TEST_F(HeadlessRunTest, RunsUntilStoppedBySignalAndStillReports) {
    const fs::path report = _dir / "r.json";
    const std::string binary = std::string(SPLITSLOPE_BINARY_DIR) + "/splitslope";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Both streams share one pipe, so the parent reads the log and any error text together.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(binary.c_str(), binary.c_str(), "--headless", "--report", report.c_str(), nullptr);
        // Reached only if execl fails. _exit leaves without running the test process's own exit
        // handlers in the forked copy.
        _exit(127);
    }
    // The parent must drop its write end, or read would never report the end of the output and the
    // loop below would hang.
    close(out[1]);
    std::string output;
    bool signalled = false;
    char buffer[1024];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        // Text arrives in arbitrary pieces, so the search runs over everything collected so far
        // and not over one buffer.
        output.append(buffer, static_cast<size_t>(n));
        // The line comes once the stop handler is in place.
        if (!signalled && output.find("Headless game running") != std::string::npos) {
            kill(pid, SIGTERM);
            signalled = true;
        }
    }
    close(out[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    ASSERT_TRUE(signalled) << output;
    // False if SIGTERM killed the process by its default action, so this proves that the game
    // handled the signal and left by itself.
    ASSERT_TRUE(WIFEXITED(raw)) << output;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << output;
    EXPECT_NE(output.find("Headless run: "), std::string::npos) << output;
    std::ifstream file(report);
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(json.is_object()) << output;
    EXPECT_GE(json.value("frames", -1), 0);  // may stop before its first frame
    EXPECT_TRUE(json.contains("sim_seconds"));
}

}  // namespace
