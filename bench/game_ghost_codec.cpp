// A ten-minute ghost (the recorder's 0.1 s samples: 6000 of them) written to its stored
// bytes, read back from them, and, as the yardstick, the same bytes only inflated. The
// decode's time over the inflate's is the cost of reading the samples themselves (target:
// within 1.5x of the inflate).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/ghosts/GhostData.h"
#include "game/services/RawDeflate.h"

namespace {

constexpr float c_rate = 0.1f;
constexpr int c_samples = 10 * 60 * 10;

// A run down a winding course: speed and heading change smoothly, the rider jumps now and
// then, tricks in the air and lands, as a recording from the game does.
game::GhostData TenMinuteRun() {
    game::GhostData data(c_rate);
    game::GhostData::Metadata& header = data.RecordingMetadata();
    header.duration = static_cast<float>(c_samples) * c_rate;
    header.mapName = "Summit Sprint";
    header.playerName = "Bench Rider";
    float x = 0.0f;
    float y = 400.0f;
    float z = 0.0f;
    for (int i = 0; i < c_samples; ++i) {
        const float t = static_cast<float>(i) * c_rate;
        const float heading = 25.0f * std::sin(t * 0.21f) + 8.0f * std::sin(t * 1.3f);
        const float speed = 14.0f + 4.0f * std::sin(t * 0.05f);
        x += std::sin(heading * 0.01745f) * speed * c_rate;
        z += std::cos(heading * 0.01745f) * speed * c_rate;
        const bool airborne = (i % 120) >= 100;
        y -= 0.18f * speed * c_rate -
             (airborne ? 0.6f * std::sin(static_cast<float>(i % 120 - 100) * 0.16f) : 0.0f);
        game::GhostData::RiderState state;
        state.isGrounded = !airborne;
        state.trickInput = airborne && (i % 120) < 110;
        state.turnInput = std::sin(t * 1.3f);
        state.totalBonusSpeedChargeValue = (i % 300) < 40 ? 1.0f : 0.0f;
        game::GhostData::Snapshot snapshot(state);
        snapshot.SetPosVector({x, y, z});
        snapshot.SetRotDegrees(heading);
        snapshot.trickId = airborne ? static_cast<std::uint8_t>(1 + (i / 120) % 7) : 0;
        data.recordedData.push_back(snapshot);
    }
    return data;
}

const std::vector<std::uint8_t>& StoredBytes() {
    static const std::vector<std::uint8_t> bytes = TenMinuteRun().GetBytes(true);
    return bytes;
}

void BM_GhostEncodeTenMinutes(benchmark::State& state) {
    const game::GhostData run = TenMinuteRun();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = run.GetBytes(true);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["stored_bytes"] = static_cast<double>(StoredBytes().size());
}
BENCHMARK(BM_GhostEncodeTenMinutes)->Unit(benchmark::kMicrosecond);

void BM_GhostDecodeTenMinutes(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = StoredBytes();
    for (auto _ : state) {
        game::GhostData read(c_rate);
        if (!read.OverrideFromBytes(bytes, true) || read.recordedData.size() != c_samples) {
            state.SkipWithError("the ghost did not read back");
            return;
        }
        benchmark::DoNotOptimize(read.recordedData.data());
    }
}
BENCHMARK(BM_GhostDecodeTenMinutes)->Unit(benchmark::kMicrosecond);

// The yardstick: inflating the same stored bytes and nothing else.
void BM_GhostInflateOnlyTenMinutes(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = StoredBytes();
    std::vector<std::uint8_t> inflated;
    std::string error;
    for (auto _ : state) {
        if (!game::RawDeflate::Inflate(bytes, game::GhostData::c_maxInflatedBytes, inflated, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(inflated.data());
    }
    state.counters["inflated_bytes"] = static_cast<double>(inflated.size());
}
BENCHMARK(BM_GhostInflateOnlyTenMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
