#include "app/GameRun.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "app/AppHost.h"
#include "app/FrameLoop.h"
#include "app/GameBoot.h"
#include "app/StopSignal.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Report values to the microsecond, so 600 frames read as 10.0 s.
double Rounded(double seconds) {
    return std::round(seconds * 1e6) / 1e6;
}

// The data folder named by --data-dir (a bad one is an error) or the one beside
// the executable (missing is only a warning: the headless loop needs no data).
bool OpenData(const engine::CommandLine& options, std::optional<engine::DataFolder>& data) {
    if (!options.dataDir.empty()) {
        auto opened = engine::DataFolder::Open(options.dataDir);
        if (!opened) {
            std::fprintf(stderr, "splitslope: --data-dir: %s\n", opened.Error().c_str());
            return false;
        }
        data.emplace(std::move(*opened));
        return true;
    }
    auto opened = engine::DataFolder::Open(engine::DataFolder::NextToExecutable());
    if (opened) {
        data.emplace(std::move(*opened));
    } else {
        engine::Log::Warning("No data folder: " + opened.Error());
    }
    return true;
}

}  // namespace

int GameRun::Run(const engine::CommandLine& options) {
    std::optional<engine::DataFolder> data;
    if (!OpenData(options, data)) {
        return 2;
    }
    engine::DataFolder::SetMain(data ? &*data : nullptr);

    if (!options.headless) {
        engine::Log::Info("No game window yet: running the headless game.");
    }
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    AppHost host(options, data ? &*data : nullptr, seed);
    engine::RunReport::SetMain(&host.Report());
    host.Report().Set("seed", seed);

    int status = 0;
    if (GameBoot::Start(host)) {
        StopSignal::Install();
        engine::Log::Info("Headless game running (seed " + std::to_string(seed) + ")" +
                          (options.frames ? "." : "; stop it with Ctrl+C."));
        FrameLoopSettings settings;
        settings.maxFrames = options.frames;
        settings.realtime = options.realtime;
        engine::Runtime& runtime = host.Runtime();
        const FrameLoopStats stats = FrameLoop::Run(
            settings,
            [&host, &runtime](float dt) {
                runtime.Tick(dt);
                return !host.QuitRequested();
            },
            StopSignal::Requested());
        host.OnRunEnded.Raise();
        status = host.ExitStatus();

        std::printf("Headless run: %lld frames, %.2f s simulated, %.3f s wall\n",
                    static_cast<long long>(stats.frames), stats.simSeconds, stats.wallSeconds);
        std::fflush(stdout);
        host.Report().Set("frames", stats.frames);
        host.Report().Set("sim_seconds", Rounded(stats.simSeconds));
        host.Report().Set("wall_seconds", Rounded(stats.wallSeconds));
    } else {
        engine::Log::Error("The game could not start.");
        status = 1;
    }

    if (!options.report.empty()) {
        std::string error;
        if (!host.Report().WriteFile(options.report, error)) {
            std::fprintf(stderr, "splitslope: --report: %s\n", error.c_str());
            status = status == 0 ? 1 : status;
        }
    }
    engine::RunReport::SetMain(nullptr);
    engine::DataFolder::SetMain(nullptr);
    return status;
}

}  // namespace app
