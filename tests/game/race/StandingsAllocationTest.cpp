#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/race/RaceStandings.h"

// This test program counts the heap allocations made while `g_counting` is on (not under
// AddressSanitizer, which owns the allocator there: the test is skipped).
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

namespace game {
namespace {

class StandingsMarker : public engine::Component {};

// Eight racers (four riders, four ghosts) are placed every frame of a race: once they
// have joined, a frame of the standings takes nothing from the heap.
TEST(RaceStandings, AFrameOfTheStandingsAllocatesNothing) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator is not counted";
#endif
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    RaceStandings standings;
    standings.Begin({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 100.0f});
    std::vector<engine::Transform*> racers;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject& object = scene.CreateObject("Racer" + std::to_string(i));
        object.GetTransform().SetPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        standings.Add(*object.AddComponent<StandingsMarker>());
        racers.push_back(&object.GetTransform());
    }
    const std::function<bool(const engine::Component&)> seated = [](const engine::Component&) {
        return false;
    };
    standings.Step(seated);

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 120; ++frame) {
        racers[static_cast<size_t>(frame % 8)]->SetPosition({0.0f, 0.0f, static_cast<float>(frame)});
        standings.Step(seated);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(standings.Ranking(standings.Playing()[0].Get()), 1);
}

}  // namespace
}  // namespace game
