// Main-loop costs: a headless frame with 1,000 ticking components (target under
// 20 us) and resuming a routine that waits for the next frame (under 100 ns).
#include <benchmark/benchmark.h>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

using namespace engine;

class Spinner : public Component {
  public:
    void Update(float dt) override { _angle += dt * 90.0f; }
    void FixedUpdate(float dt) override { _speed += dt; }
    float _angle = 0.0f;
    float _speed = 0.0f;
};

void BM_HeadlessFrame1000Components(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.Scenes().ActiveScene();
    for (int i = 0; i < 1000; ++i) {
        scene.CreateObject("Spinner").AddComponent<Spinner>();
    }
    runtime.Tick(1.0f / 60.0f);  // Start
    for (auto _ : state) {
        runtime.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(scene.GetRoot(0).GetComponent<Spinner>()->_angle);
}
BENCHMARK(BM_HeadlessFrame1000Components);

Routine WaitFrames(int* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

// One iteration: one frame's routine pass resuming one waiting routine (and
// letting it wait again).
void BM_ResumeWaitingRoutine(benchmark::State& state) {
    Clock clock;
    RoutineScheduler scheduler(clock);
    int resumes = 0;
    scheduler.Start(WaitFrames(&resumes), nullptr);
    for (auto _ : state) {
        clock.BeginFrame(1.0f / 60.0f);
        scheduler.RunFrame();
    }
    benchmark::DoNotOptimize(resumes);
    scheduler.StopAll(nullptr);
}
BENCHMARK(BM_ResumeWaitingRoutine);

// The same with 1,000 routines waiting: time per resumed routine.
void BM_Resume1000WaitingRoutines(benchmark::State& state) {
    Clock clock;
    RoutineScheduler scheduler(clock);
    int resumes = 0;
    for (int i = 0; i < 1000; ++i) {
        scheduler.Start(WaitFrames(&resumes), nullptr);
    }
    for (auto _ : state) {
        clock.BeginFrame(1.0f / 60.0f);
        scheduler.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    benchmark::DoNotOptimize(resumes);
    scheduler.StopAll(nullptr);
}
BENCHMARK(BM_Resume1000WaitingRoutines);

}  // namespace
