// One frame of the four-player race view on the shipped test track: the track
// dressed with its mountain, trees and rocks, four part-model riders with blob
// shadows and four follow cameras in the four-player layout (far distance and
// fog 100 m). "Null" is the CPU side alone (gathering the scenes, culling,
// sorting); "Offscreen" draws with OpenGL (Mesa llvmpipe without a GPU). The
// interface, particles and snow trails of a real race are not in it. Run pinned
// to two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench_game_render_split
// Figures and what they mean are in docs/render.md ("Performance").
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "tests/scenario/render/SplitScreenStage.h"

namespace {

void RunFrames(benchmark::State& state, std::unique_ptr<engine::RenderDevice> device) {
    static const engine::DataFolder data =
        engine::DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data")
            .Value();
    engine::Runtime runtime;
    game::test::SplitScreenStage stage;
    const std::string problem = stage.Build(runtime, data, 5);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    engine::Renderer renderer(std::move(device));
    double drawCalls = 0.0;
    double triangles = 0.0;
    for (auto _ : state) {
        renderer.Render(engine::SceneFrame::Build(runtime.Scenes()));
        drawCalls += renderer.LastStats().drawCalls;
        triangles += static_cast<double>(renderer.LastStats().triangles);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws_per_frame"] = drawCalls / frames;
    state.counters["tris_per_frame"] = triangles / frames;
    game::test::SplitScreenStage::TearDown(runtime);
}

void BM_RaceViewFourWayNull(benchmark::State& state) {
    RunFrames(state, engine::RenderDevices::CreateNull({1280, 720}));
}
BENCHMARK(BM_RaceViewFourWayNull)->Unit(benchmark::kMicrosecond);

void BM_RaceViewFourWayOffscreen(benchmark::State& state) {
    std::string error;
    auto device = engine::RenderDevices::CreateOffscreen({1280, 720}, &error);
    if (!device) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    RunFrames(state, std::move(device));
}
BENCHMARK(BM_RaceViewFourWayOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
