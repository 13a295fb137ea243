#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunSplitslope.h"

namespace testsupport {

// A headless run of the game and the report it wrote.
struct HeadlessRun {
    int status = -1;
    std::string output;
    nlohmann::json report;
};

// Runs the game headless with its state in `dir`/`name` (fresh players unless that folder holds
// some) and its report in `dir`/`name`.json.
inline HeadlessRun RunHeadless(const std::filesystem::path& dir, const std::string& name,
                               const std::string& arguments) {
    const std::filesystem::path state = dir / name;
    const std::filesystem::path report = dir / (name + ".json");
    const RunOutcome ran = RunSplitslope("--headless --frames 100000 --state-dir '" + state.string() +
                                         "' --report '" + report.string() + "' " + arguments);
    HeadlessRun run;
    run.status = ran.status;
    run.output = ran.output;
    std::ifstream file(report);
    run.report = nlohmann::json::parse(file, nullptr, false);
    return run;
}

// The report without its wall-clock figures: what a run with the same seed repeats.
inline nlohmann::json WithoutWallClock(nlohmann::json report) {
    report.erase("wall_seconds");
    report["render"].erase("fps_median");
    report["render"].erase("frame_ms_p95");
    return report;
}

}  // namespace testsupport
