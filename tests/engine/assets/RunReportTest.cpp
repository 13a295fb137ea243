/*
 * Checks a JSON report that is filled by key and then written to disk. Set stores one value, and
 * Section returns a pointer to a nested object to fill in place. Keys that are not snake_case are
 * refused.
 */
#include "engine/assets/RunReport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

TEST(RunReportTest, SystemsAddSnakeCaseMembersAndTheFileHoldsThem) {
    RunReport report;
    EXPECT_TRUE(report.Set("frames", 600));
    nlohmann::json* races = report.Section("races");
    ASSERT_NE(races, nullptr);
    (*races)["completed"] = 2;
    report.Set("frames", 601);  // replaces

    LogCapture log;
    EXPECT_FALSE(report.Set("simSeconds", 1.0));
    EXPECT_FALSE(report.Set("_x", 1));
    EXPECT_EQ(report.Section("Races"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'simSeconds' is not snake_case"));

    testing::TempDataFolder temp;
    std::filesystem::path path = temp.Base() / "report.json";
    std::string error;
    ASSERT_TRUE(report.WriteFile(path, error)) << error;
    nlohmann::json written = nlohmann::json::parse(std::ifstream(path));
    // The refused keys have left nothing behind in the report.
    EXPECT_EQ(written, nlohmann::json::parse(R"({"frames": 601, "races": {"completed": 2}})"));
    EXPECT_FALSE(std::filesystem::exists(temp.Base() / "report.json.tmp"));

    // WriteFile does not create the missing parent folder; it fails and explains through `error`.
    EXPECT_FALSE(report.WriteFile(temp.Base() / "missing" / "report.json", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace engine
