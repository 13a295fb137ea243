// The four-player race view on every shipped track in its own look (sky, snow, landmarks, lamps), drawn
// offscreen at the TV's 1920×1080 and at 1280×720: the render budget. Each frame's wall time is kept, and
// the median frame rate and the 95th percentile frame are reported as counters. The view is the start's:
// four riders at the spawn points with the start gate, flags, fences and spectators in sight. It has no
// interface, particles or trails: the game's own report (`--offscreen --size 1920x1080 --report`) has
// them. Run pinned to two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench_game_render_tracks
// Figures are in docs/render.md ("Performance").
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/PngFile.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "tests/scenario/render/SplitScreenStage.h"

namespace {

const char* const c_tracks[] = {"pinewood_run", "glacier_gully", "summit_sprint", "midnight_pipe",
                                "aurora_ridge"};

void BM_TrackFourWay(benchmark::State& state) {
    static const engine::DataFolder data =
        engine::DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data")
            .Value();
    const std::string track = c_tracks[state.range(0)];
    const glm::ivec2 size{static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
    state.SetLabel(track + " " + std::to_string(size.x) + "x" + std::to_string(size.y));
    std::string error;
    auto device = engine::RenderDevices::CreateOffscreen(size, &error);
    if (!device) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    engine::Runtime runtime;
    game::test::SplitScreenStage stage;
    if (const std::string problem = stage.Build(runtime, data, 5, track); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    engine::Renderer renderer(std::move(device));
    std::vector<double> frames;
    // The process's processor time (every rasteriser thread's) per frame: on a loaded machine it moves far
    // less than the wall time.
    const std::clock_t cpuStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(engine::SceneFrame::Build(runtime.Scenes()));
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // SPLITSLOPE_SHOT_DIR=dir: the last frame's picture as <track>-<W>x<H>.png, to compare looks.
    if (const char* dir = std::getenv("SPLITSLOPE_SHOT_DIR")) {
        if (const auto picture = renderer.Capture()) {
            engine::PngFile::Write((std::filesystem::path(dir) / (track + "-" + std::to_string(size.x) + "x" +
                                                                  std::to_string(size.y) + ".png"))
                                       .string(),
                                   *picture);
        }
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["cpu_ms_per_frame"] = cpuMs / static_cast<double>(frames.size());
        state.counters["fps_median"] = 1000.0 / frames[frames.size() / 2];
        state.counters["frame_ms_p95"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
        state.counters["draws_per_frame"] = renderer.LastStats().drawCalls;
        state.counters["tris_per_frame"] = static_cast<double>(renderer.LastStats().triangles);
    }
    game::test::SplitScreenStage::TearDown(runtime);
}
BENCHMARK(BM_TrackFourWay)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1920}, {1080}})
    ->Args({0, 1280, 720})
    ->Args({3, 1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
