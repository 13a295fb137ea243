#include "app/GameRun.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/AppHost.h"
#include "app/AppWindow.h"
#include "app/FirstRaceClock.h"
#include "app/FrameLoop.h"
#include "app/GameBoot.h"
#include "app/InstallLayout.h"
#include "app/LocalControllers.h"
#include "app/PhoneService.h"
#include "app/RenderLoop.h"
#include "app/StateScreenshots.h"
#include "app/StopSignal.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// Report values to the microsecond, so 600 frames read as 10.0 s.
double Rounded(double seconds) {
    // For example, 1.23456789 becomes 1.234568.
    return std::round(seconds * 1e6) / 1e6;
}

// The data folder named by --data-dir (a bad one is an error), else the first
// found beside the executable or in the install (none is only a warning: the
// headless loop needs no data).
bool OpenData(const engine::CommandLine& options, std::optional<engine::DataFolder>& data) {
    auto opened = InstallLayout::OpenDataFolder(options.dataDir, engine::DataFolder::ExecutableFolder());
    if (opened) {
        data.emplace(std::move(*opened));
        engine::Log::Info("Data folder: " + data->Root().string());
        return true;
    }
    if (!options.dataDir.empty()) {
        std::fprintf(stderr, "splitslope: --data-dir: %s\n", opened.Error().c_str());
        return false;
    }
    engine::Log::Warning("No data folder: " + opened.Error() + "; name one with --data-dir");
    return true;
}

// The Window case breaks out to the last return, which also gives a value on every path through
// the function.
const char* RunWord(AppWindow::Kind kind) {
    switch (kind) {
        case AppWindow::Kind::Headless:
            return "Headless";
        case AppWindow::Kind::Offscreen:
            return "Offscreen";
        case AppWindow::Kind::Window:
            break;
    }
    return "Windowed";
}

}  // namespace

int GameRun::Run(const engine::CommandLine& options) {
    std::optional<engine::DataFolder> data;
    if (!OpenData(options, data)) {
        return 2;
    }
    engine::DataFolder::SetMain(data ? &*data : nullptr);

    std::string displayError;
    std::unique_ptr<AppWindow> window = AppWindow::Open(options, displayError);
    if (!window) {
        std::fprintf(stderr, "splitslope: %s\n", displayError.c_str());
        engine::DataFolder::SetMain(nullptr);
        return 1;
    }
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    AppHost host(options, data ? &*data : nullptr, seed);
    engine::RunReport::SetMain(&host.Report());
    host.Report().Set("seed", seed);
    // Nothing a headless run computes only for the screen is computed at all.
    host.Runtime().SetDrawsFrames(window->GetKind() != AppWindow::Kind::Headless);

    int status = 0;
    RenderLoop drawing(host, *window);
    if (GameBoot::Start(host)) {
        const FirstRaceClock firstRace(host.Runtime().GetClock());
        drawing.CountScreenshotFrom(&firstRace);
        std::optional<StateScreenshots> stateShots;
        if (!options.screenshotStates.empty()) {
            stateShots.emplace(host, *window, options.screenshotStates);
        }
        if (window->GetKind() == AppWindow::Kind::Window) {
            LocalControllers::AttachToGame(host, *window);
        }
        StopSignal::Install();
        engine::Log::Info(std::string(RunWord(window->GetKind())) + " game running (seed " +
                          std::to_string(seed) + ")" + (options.frames ? "." : "; stop it with Ctrl+C."));
        FrameLoopSettings settings;
        settings.maxFrames = options.frames;
        // --frames is the least a run of a --screenshot-at picture goes: it goes on until the picture.
        const std::optional<std::int64_t> leastFrames = options.screenshotAt ? options.frames : std::nullopt;
        if (leastFrames) {
            settings.maxFrames = *leastFrames + c_screenshotExtraFrames;
        }
        std::int64_t framesRun = 0;
        // A window shows the game at its pace, and so does a run that real phones play on;
        // other headless and offscreen runs go as fast as they can.
        settings.realtime =
            options.realtime || window->GetKind() == AppWindow::Kind::Window || WantsPhoneService(options);
        engine::Runtime& runtime = host.Runtime();
        const FrameLoopStats stats = FrameLoop::Run(
            settings,
            [&host, &runtime, &stateShots, &drawing, &framesRun, &firstRace, leastFrames,
             bots = options.bots > 0, realtime = settings.realtime](float dt) {
                runtime.Tick(dt);
                // Past --frames only for a picture still to come: the race runs, or bots are on their way.
                const bool raceComing = bots || firstRace.SecondsIntoFirstRace().has_value();
                if (leastFrames && ++framesRun >= *leastFrames &&
                    (!drawing.ScreenshotPending() || !raceComing)) {
                    return false;
                }
                if (host.QuitHeld()) {
                    // Answers still on their way over the network: give them time, not frames.
                    if (!realtime) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    return true;
                }
                // A run that ends waits for the picture of its last state.
                return !host.QuitRequested() || (stateShots && stateShots->Waiting());
            },
            StopSignal::Requested());
        host.OnRunEnded.Raise();
        status = host.ExitStatus();
        std::string screenshotError;
        if (!drawing.ScreenshotDone(screenshotError)) {
            engine::Log::Error(screenshotError);
            status = status == 0 ? 1 : status;
        }
        if (stateShots && !stateShots->Finish(screenshotError)) {
            engine::Log::Error(screenshotError);
            status = status == 0 ? 1 : status;
        }
        drawing.CountScreenshotFrom(nullptr);
        drawing.WriteReport(host.Report());

        std::printf("%s run: %lld frames, %.2f s simulated, %.3f s wall\n", RunWord(window->GetKind()),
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
