// The headless run of two races with four bots (seed 7): how many seconds of game
// time one wall second simulates on one core. "Simulation" runs the game as the
// headless executable does (no frames built, nothing computed only to be drawn);
// "WithNullFrames" also does the drawing work and builds each frame for the null render
// device (scene, cameras, interface canvases).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/ui/UiOverlays.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"

namespace {

constexpr float c_frameTime = 1.0f / 60.0f;
constexpr long c_frameLimit = 60L * 60L * 20L;  // 20 simulated minutes: the run is stuck

// The defaults describe a run that did not finish, and they are returned unchanged when the game
// fails to boot.
struct RunFigures {
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    bool finished = false;
};

RunFigures RunTwoRaces(bool buildFrames) {
    static const engine::DataFolder data =
        engine::DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data")
            .Value();
    engine::DataFolder::SetMain(&data);
    RunFigures figures;
    {
        engine::Runtime runtime;
        runtime.SetDrawsFrames(buildFrames);  // as the headless executable: nothing only drawn
        bool quit = false;
        game::GameBootSettings settings;
        settings.data = &data;
        settings.memoryStorage = true;
        settings.bots = 4;
        settings.seed = 7;
        settings.races = 2;
        settings.quit = [&quit] { quit = true; };
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
        if (!session) {
            engine::Log::Error(error);
            return figures;
        }
        std::optional<engine::Renderer> renderer;
        if (buildFrames) {
            renderer.emplace(engine::RenderDevices::CreateNull());
        }
        long frames = 0;
        while (!quit && frames < c_frameLimit) {
            runtime.Tick(c_frameTime);
            if (renderer) {
                engine::RenderFrame frame = engine::SceneFrame::Build(runtime.Scenes());
                engine::UiOverlays::AddScenes(runtime.Scenes(), frame, renderer->Size());
                renderer->Render(frame);
            }
            ++frames;
        }
        figures.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.simSeconds = static_cast<double>(frames) * c_frameTime;
        figures.finished = quit;
    }
    engine::DataFolder::SetMain(nullptr);
    return figures;
}

void Report(benchmark::State& state, bool buildFrames) {
    double sim = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const RunFigures run = RunTwoRaces(buildFrames);
        // A run stopped by the frame limit or a failed boot would distort the ratio, so it ends
        // the benchmark without counters.
        if (!run.finished) {
            state.SkipWithError("the two races did not end");
            return;
        }
        sim += run.simSeconds;
        wall += run.wallSeconds;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["sim_s"] = sim / static_cast<double>(state.iterations());
}

void BM_HeadlessTwoRacesSimulation(benchmark::State& state) {
    Report(state, false);
}
BENCHMARK(BM_HeadlessTwoRacesSimulation)->Unit(benchmark::kSecond)->Iterations(1);

void BM_HeadlessTwoRacesWithNullFrames(benchmark::State& state) {
    Report(state, true);
}
BENCHMARK(BM_HeadlessTwoRacesWithNullFrames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
