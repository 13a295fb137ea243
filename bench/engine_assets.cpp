// Costs of building objects from templates and of stepping animation controllers
// (a split-screen race steps eight rider controllers every frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {

// A component with one number and one vector, so that filling in both kinds of field is part of
// the cost.
class Marker : public engine::Component {
  public:
    float speed = 0.0f;
    engine::Vec3 offset{0.0f};
};

void InstantiateTemplate(benchmark::State& state) {
    engine::ComponentRegistry registry;
    // The names given here are the keys that the template text uses to fill the fields.
    registry.Register<Marker>("Marker").Field("speed", &Marker::speed).Field("offset", &Marker::offset);
    std::string children;
    for (int i = 0; i < 10; ++i) {
        // Part 0 gets no comma before it and the others do, which keeps the JSON array valid. Each
        // part carries one Marker.
        children +=
            std::string(i ? "," : "") + R"({"name": "Part)" + std::to_string(i) +
            R"(", "position": [0, 1, 0], "components": [{"type": "Marker", "speed": 2, "offset": [1, 2, 3]}]})";
    }
    auto rider = engine::Template::Parse(R"({"name": "Rider", "children": [)" + children + "]}", "bench.json",
                                         {registry});
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    int built = 0;
    for (auto _ : state) {
        engine::GameObject& object = rider->Instantiate(scene);
        benchmark::DoNotOptimize(&object);
        engine::Destroy(object);
        // Destroyed objects stay until a tick, so they are cleared every 64 builds: a rider and
        // ten parts make 11 objects, at most 704 waiting. The clearing is kept out of the timing.
        if (++built % 64 == 0) {
            state.PauseTiming();
            runtime.Tick(1.0f / 60.0f);  // lets the destroyed objects go
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateTemplate);

// One iteration steps all eight riders. Jump is never fired, so Ride's transition does not start
// and the figure is for steady playing: two layers, the second at half weight, with the Push event
// passed once every 60 steps.
void StepControllers(benchmark::State& state) {
    auto data = engine::AnimationControllerData::Parse(R"({
      "parameters": [{"name": "IsGrounded", "kind": "flag", "default": true}, {"name": "Jump", "kind": "trigger"}],
      "clips": {
        "Ride": {"duration": 1, "loop": true, "events": [{"time": 0.5, "name": "Push"}],
                 "tracks": [{"channel": "Body.rotation", "kind": "rotation",
                             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 30, 0]}]},
                            {"channel": "Body.lean", "kind": "number", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]},
        "Goofy": {"duration": 1, "loop": true,
                  "tracks": [{"channel": "Body.rotation", "kind": "rotation", "keys": [{"time": 0, "value": [0, 180, 0]}]}]}},
      "layers": [
        {"name": "Base", "defaultState": "Ride", "states": [{"name": "Ride", "clip": "Ride",
          "transitions": [{"to": "Ride", "conditions": [{"parameter": "Jump", "mode": "if"}], "duration": 0.2}]}]},
        {"name": "Goofy", "weight": 0.5, "defaultState": "Goofy", "states": [{"name": "Goofy", "clip": "Goofy"}]}]
    })",
                                                       "bench.json");
    std::vector<engine::AnimationController> riders(8);
    for (auto& rider : riders) {
        rider.SetData(*data);
    }
    for (auto _ : state) {
        for (auto& rider : riders) {
            // The flag is true by default, so this leaves the state as it is and only adds the
            // cost of setting it.
            rider.SetFlag("IsGrounded", true);
            rider.Step(1.0f / 60.0f);
            // Reading the pose keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(rider.Pose().Number("Body.lean"));
        }
    }
}
BENCHMARK(StepControllers);

}  // namespace
