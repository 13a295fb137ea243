// Frame rate of a four-way split race at 1280x720, drawn offscreen with the
// OpenGL backend (Mesa llvmpipe without a GPU). The world is a 60 m wide,
// 480 m long slope of about 40k triangles (terrain, trees, rocks) merged into
// chunks, plus four riders; every camera has the race setup's far distance and
// fog end of 100 m. Run pinned to two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 ./bench_engine_render_split
// Counters: fps, median and p95 frame time, triangles and draw calls per frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticGeometry.h"

namespace {

using namespace engine;

constexpr float kLength = 480.0f;
constexpr float kWidth = 60.0f;

// Falls 0.35 m for each metre of z, with bumps of up to 1.5 m on top. Terrain, trees, rocks and
// riders all take their height from here, so a change moves them together.
float Height(float x, float z) {
    return -0.35f * z + 1.5f * std::sin(x * 0.2f) * std::cos(z * 0.05f);
}

// Draw items refer to the materials and meshes here by raw pointer, so the scene must stay alive
// and at one address while its frames are in use.
struct RaceScene {
    Material world{ShaderKind::Lit, "world"};
    Material rider{ShaderKind::Lit, "rider"};
    Material shadow{ShaderKind::BlobShadow, "shadow"};
    std::vector<StaticChunk> chunks;
    MeshPtr riderMesh;
    MeshPtr shadowMesh;
    size_t worldTriangles = 0;

    RaceScene() {
        StaticGeometry geometry(32.0f);
        MeshBuilder b;
        // Terrain: 2 m cells, with a per-cell height so the slope is not flat.
        const int cellsX = static_cast<int>(kWidth / 2.0f);
        const int cellsZ = static_cast<int>(kLength / 2.0f);
        for (int iz = 0; iz < cellsZ; ++iz) {
            for (int ix = 0; ix < cellsX; ++ix) {
                // Neighbouring cells compute a shared corner from the same x and z, so their edges
                // meet without gaps.
                auto p = [](float x, float z) { return glm::vec3(x, Height(x, z), z); };
                const float x0 = -kWidth / 2 + static_cast<float>(ix) * 2.0f;
                const float z0 = static_cast<float>(iz) * 2.0f;
                const glm::vec4 snow(0.92f, 0.95f, 1.0f, 1.0f);
                // Both triangles wind so that their normals point up; swapping two corners would
                // turn a face downwards.
                b.AddFlatTriangle(p(x0, z0), p(x0, z0 + 2), p(x0 + 2, z0 + 2), snow);
                b.AddFlatTriangle(p(x0, z0), p(x0 + 2, z0 + 2), p(x0 + 2, z0), snow);
            }
        }
        geometry.Add(*b.Build(), glm::mat4(1), &world);
        // Trees and rocks along both sides.
        b.Clear();
        b.AddCylinder({0, 0.5f, 0}, 0.25f, 1.0f, 5, {0.4f, 0.25f, 0.1f, 1});
        b.AddCone({0, 1.0f, 0}, 1.4f, 2.2f, 7, {0.1f, 0.4f, 0.2f, 1});
        b.AddCone({0, 2.4f, 0}, 1.0f, 1.8f, 7, {0.1f, 0.45f, 0.2f, 1});
        const MeshPtr tree = b.Build();
        b.Clear();
        b.AddSphere({0, 0, 0}, 1.0f, 6, 4, {0.5f, 0.5f, 0.55f, 1});
        const MeshPtr rock = b.Build();
        // A fixed seed gives the same course on every run, which keeps the figures comparable.
        uint32_t seed = 12345;
        auto random = [&seed]() {
            seed = seed * 1664525u + 1013904223u;
            // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
            // below 1.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 700; ++i) {
            const float side = random() < 0.5f ? -1.0f : 1.0f;
            // Between 8 and 29 m from the middle: this leaves a 16 m lane for the riders, who
            // swing only 6 m to either side. The order of the random calls fixes the layout, so an
            // extra call moves everything after it.
            const float x = side * (8.0f + random() * (kWidth / 2 - 9.0f));
            const float z = random() * kLength;
            const bool isRock = i % 5 == 0;
            // Scaling applies before the move, so an object grows about its own origin and that
            // origin stays at ground height.
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), {x, Height(x, z), z}),
                                           glm::vec3(0.8f + random() * 0.6f));
            geometry.Add(isRock ? *rock : *tree, m, &world);
        }
        worldTriangles = geometry.TriangleCount();
        chunks = geometry.Build();
        b.Clear();
        b.AddBox({0, 0.9f, 0}, {0.5f, 0.9f, 0.3f}, {0.9f, 0.1f, 0.5f, 1});
        b.AddSphere({0, 1.6f, 0}, 0.22f, 8, 5, {0.95f, 0.8f, 0.7f, 1});
        b.AddBox({0, 0.05f, 0}, {0.3f, 0.05f, 1.5f}, {0.1f, 0.1f, 0.1f, 1});
        for (float side : {-0.15f, 0.15f}) {
            b.AddCylinder({side, 0.3f, 0}, 0.08f, 0.5f, 6, {0.2f, 0.2f, 0.6f, 1});
            b.AddCylinder({side * 2.2f, 1.0f, 0}, 0.06f, 0.6f, 6, {0.9f, 0.1f, 0.5f, 1});
        }
        riderMesh = b.Build();
        b.Clear();
        b.AddDisc({0, 0, 0}, 0.7f, 12, {0, 0, 0, 0.5f});
        shadowMesh = b.Build();
    }

    // The frame at time t: four riders spread down the slope, each followed by
    // its camera in one quarter of the screen.
    RenderFrame Frame(float t) const {
        RenderFrame frame;
        for (const auto& chunk : chunks) {
            DrawItem item;
            item.mesh = chunk.mesh.get();
            item.material = chunk.material;
            frame.items.push_back(item);
        }
        const ViewportRect quarters[4] = {
            {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            // Riders move 12 m per second, 25 m apart, and wrap at 360 m: rider 3 starts at 75 m
            // and jumps back to 0 after 23.75 s. The last 120 m stay free because a camera 6 m
            // behind its rider sees up to 94 m ahead of it.
            const float z = std::fmod(t * 12.0f + static_cast<float>(i) * 25.0f, kLength - 120.0f);
            const float x = std::sin(t * 0.7f + static_cast<float>(i)) * 6.0f;
            const glm::vec3 pos(x, Height(x, z), z);
            DrawItem body;
            body.mesh = riderMesh.get();
            body.material = &rider;
            body.model = glm::translate(glm::mat4(1), pos);
            frame.items.push_back(body);
            DrawItem blob;
            blob.mesh = shadowMesh.get();
            blob.material = &shadow;
            // Raised 5 cm, as a disc at exactly the ground height would compete with the terrain
            // in the depth test.
            blob.model = glm::translate(glm::mat4(1), pos + glm::vec3(0, 0.05f, 0));
            frame.items.push_back(blob);
            CameraView camera;
            // Six metres behind the rider the slope is about 2.1 m higher, so the 3 m offset
            // clears the ground by only about 0.9 m, give or take the bumps.
            camera.view =
                glm::lookAt(pos + glm::vec3(0, 3.0f, -6.0f), pos + glm::vec3(0, 1.0f, 4.0f), {0, 1, 0});
            camera.fieldOfView = 60.0f;
            camera.farClip = 100.0f;
            camera.viewport = quarters[i];
            camera.depth = i;
            // Matching the fog colour lets distant terrain fade into the background instead of
            // ending at a visible edge.
            camera.background = glm::vec4(frame.fog.color, 1.0f);
            frame.cameras.push_back(camera);
        }
        return frame;
    }
};

void RunFrames(benchmark::State& state, std::unique_ptr<RenderDevice> device) {
    // Both benchmarks and their repeated calls share one scene, so its construction is paid once.
    // The time t restarts at 0, so each call replays the same path.
    static const RaceScene scene;
    Renderer renderer(std::move(device));
    std::vector<double> frameMs;
    float t = 0.0f;
    renderer.Render(scene.Frame(t));  // first upload outside the timing
    uint64_t triangles = 0;
    uint64_t drawCalls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(scene.Frame(t));
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        triangles += renderer.LastStats().triangles;
        drawCalls += static_cast<uint64_t>(renderer.LastStats().drawCalls);
        // A fixed step keeps the sequence of frames independent of how fast they are drawn.
        t += 1.0f / 60.0f;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto n = static_cast<double>(frameMs.size());
    // kIsRate divides by the measured time, which is wall time for the offscreen run and CPU time
    // for the null one.
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    // The product is truncated to an index into the sorted times: 100 frames give index 95, and 10
    // frames give 9, the slowest one.
    state.counters["p95_ms"] = frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(n * 0.95))];
    state.counters["tris_per_frame"] = static_cast<double>(triangles) / n;
    state.counters["draws_per_frame"] = static_cast<double>(drawCalls) / n;
    state.counters["world_tris"] = static_cast<double>(scene.worldTriangles);
}

void BM_FourWaySplitOffscreen(benchmark::State& state) {
    std::string error;
    auto device = RenderDevices::CreateOffscreen({1280, 720}, &error);
    if (!device) {
        state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
        return;
    }
    RunFrames(state, std::move(device));
}
// By default only the main thread's CPU time counts, which would miss drawing done in the driver's
// worker threads, so wall time is used.
BENCHMARK(BM_FourWaySplitOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// Culling and sorting alone (the null backend): what a headless run pays.
void BM_FourWaySplitNull(benchmark::State& state) {
    RunFrames(state, RenderDevices::CreateNull({1280, 720}));
}
BENCHMARK(BM_FourWaySplitNull)->Unit(benchmark::kMicrosecond);

}  // namespace
