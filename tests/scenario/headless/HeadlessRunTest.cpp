#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built executable with the arguments (already quoted for the shell).
Outcome RunSplitslope(const std::string& arguments) {
    const std::string command =
        std::string("'") + SPLITSLOPE_BINARY_DIR + "/splitslope' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("splitslope-headless-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(HeadlessRunTest, SixHundredFramesAreTenSimulatedSeconds) {
    const fs::path report = _dir / "r.json";
    const Outcome run = RunSplitslope("--headless --frames 600 --seed 7 --report '" + report.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("600 frames, 10.00 s simulated"), std::string::npos) << run.output;

    std::ifstream file(report);
    ASSERT_TRUE(file) << "no report written";
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.value("frames", -1), 600);
    EXPECT_DOUBLE_EQ(json.value("sim_seconds", -1.0), 10.0);
    EXPECT_GE(json.value("wall_seconds", -1.0), 0.0);
    EXPECT_EQ(json.value("seed", 0), 7);
    EXPECT_FALSE(fs::exists(report.string() + ".tmp"));
}

TEST_F(HeadlessRunTest, WithoutHeadlessItSaysThereIsNoWindowYet) {
    const Outcome run = RunSplitslope("--frames 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("No game window yet: running the headless game"), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRunTest, BadArgumentsExitWithStatusTwoAndSayWhy) {
    struct Case {
        const char* arguments;
        const char* message;
    };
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

TEST_F(HeadlessRunTest, AReportThatCannotBeWrittenFailsTheRun) {
    const fs::path report = _dir / "missing-folder" / "r.json";
    const Outcome run = RunSplitslope("--headless --frames 1 --report '" + report.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("--report"), std::string::npos) << run.output;
}

}  // namespace
