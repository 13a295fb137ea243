// One frame of the menus drawn offscreen, as the game draws it (the runtime's tick, the scenes'
// frame and canvases, OpenGL through Mesa llvmpipe without a GPU): the title with the join code
// (no phones yet) and, with four bots, the track carousel. Compare with the four-way race view
// of bench_game_render_split (target: a menu frame at most half of it). Run pinned to two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench_game_menu_frame
// "ui_overdraw" is the interface's drawn rectangles in screens (1 = every pixel once).
// SPLITSLOPE_MENU_ELEMENTS=1 lists the largest elements of the measured screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/UiScreenCover.h"
#include "engine/ui/UiOverlays.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"

namespace {

constexpr float c_frameTime = 1.0f / 60.0f;

double Overdraw(const engine::RenderFrame& frame, glm::ivec2 size, bool list) {
    double pixels = 0.0;
    std::vector<std::pair<double, std::string>> largest;
    for (const engine::UiDrawList& overlay : frame.overlays) {
        for (const engine::UiDrawnElement& element : overlay.elements) {
            const float x0 = std::clamp(element.rect.x, 0.0f, static_cast<float>(size.x));
            const float y0 = std::clamp(element.rect.y, 0.0f, static_cast<float>(size.y));
            const float x1 = std::clamp(element.rect.x + element.rect.z, 0.0f, static_cast<float>(size.x));
            const float y1 = std::clamp(element.rect.y + element.rect.w, 0.0f, static_cast<float>(size.y));
            const double area = std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0);
            pixels += area;
            largest.emplace_back(area, element.name);
        }
    }
    if (list) {
        std::sort(largest.rbegin(), largest.rend());
        for (size_t i = 0; i < std::min<size_t>(largest.size(), 15); ++i) {
            std::printf("  %6.3f screens  %s\n", largest[i].first / (size.x * size.y),
                        largest[i].second.c_str());
        }
    }
    return pixels / (static_cast<double>(size.x) * size.y);
}

void DrawMenuFrames(benchmark::State& state, int bots, int framesBefore) {
    static const engine::DataFolder data =
        engine::DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data")
            .Value();
    std::string error;
    auto device = engine::RenderDevices::CreateOffscreen({1280, 720}, &error);
    if (!device) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    engine::DataFolder::SetMain(&data);
    {
        engine::Runtime runtime;
        game::GameBootSettings settings;
        settings.data = &data;
        settings.memoryStorage = true;
        settings.bots = bots;
        settings.seed = 7;
        std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            engine::DataFolder::SetMain(nullptr);
            return;
        }
        engine::Renderer renderer(std::move(device));
        auto frame = [&] {
            runtime.Tick(c_frameTime);
            engine::RenderFrame built = engine::SceneFrame::Build(runtime.Scenes());
            engine::UiOverlays::AddScenes(runtime.Scenes(), built, renderer.Size());
            renderer.Render(built);
            return built;
        };
        for (int i = 0; i < framesBefore; ++i) {
            frame();
        }
        const bool list = std::getenv("SPLITSLOPE_MENU_ELEMENTS") != nullptr;
        const engine::RenderFrame first = frame();
        double overdraw = Overdraw(first, renderer.Size(), list);
        if (list) {
            std::printf("cameras %zu items %zu overlays %zu cover %d\n", first.cameras.size(),
                        first.items.size(), first.overlays.size(),
                        engine::UiScreenCover::Find(first, renderer.Size()).has_value());
            for (const auto& o : first.overlays) {
                std::printf(" overlay cam %d vp %g %g %g %g batches %zu\n", o.cameraIndex, o.viewport.x,
                            o.viewport.y, o.viewport.width, o.viewport.height, o.batches.size());
                for (const auto& b : o.batches)
                    std::printf("  batch tex %p depth %d n %u\n", (void*)b.texture, b.depthTest,
                                b.indexCount);
            }
        }
        double drawCalls = 0.0;
        for (auto _ : state) {
            frame();
            drawCalls += renderer.LastStats().drawCalls;
        }
        state.counters["ui_overdraw"] = overdraw;
        state.counters["draws_per_frame"] = drawCalls / static_cast<double>(state.iterations());
    }
    engine::DataFolder::SetMain(nullptr);
}

// No phones: the title waits with the join code.
void BM_MenuTitleOffscreen(benchmark::State& state) {
    DrawMenuFrames(state, 0, 240);
}
BENCHMARK(BM_MenuTitleOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

// Four bots walk the menus to the track carousel.
void BM_MenuTrackCarouselOffscreen(benchmark::State& state) {
    DrawMenuFrames(state, 4, 700);
}
BENCHMARK(BM_MenuTrackCarouselOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}  // namespace
