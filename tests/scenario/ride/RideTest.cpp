/*
 * Sends bot-driven riders down the test track in simulated time, without drawing, and checks that
 * the ride stays plausible and repeatable. Each frame follows one order: the pilot looks at its
 * rider, its decisions are fed in as input, and the runtime ticks. The tests that ride to the
 * finish also carry out a reset the pilot asks for before the tick, and they stop at a time limit
 * so that a stuck rider can't hang them. Every test builds its own runtime and track and fixes the
 * random seeds.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CastHit.h"
#include "engine/physics/PhysicsScene.h"
#include "game/boot/pilot/RiderPilot.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"

namespace game::test {
namespace {

using engine::Vec3;

const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// A function that returns a value can't use ASSERT, so a failed load is recorded here and handed
// on as an empty optional, which the caller's ASSERT_TRUE turns into a stop.
std::optional<TrackDescription> TestTrack() {
    auto loaded = TrackLoader::Load(Data(), "test_track");
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Ok() ? std::optional<TrackDescription>(*loaded) : std::nullopt;
}

std::optional<PlayerControllerConfig> Tuning() {
    auto loaded = PlayerControllerConfig::Load(Data());
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Ok() ? std::optional<PlayerControllerConfig>(*loaded) : std::nullopt;
}

// The counters are raised by the rider's events; the other values are sampled after each tick.
struct RideLog {
    float seconds = 0.0f;
    float topSpeed = 0.0f;
    float highestAir = 0.0f;  // above the snow
    float deepest = 0.0f;     // below the snow (0: never)
    int sunkStreak = 0;  // frames in a row more than 0.1 m below the snow (a hard landing dents it briefly)
    int longestSunk = 0;
    float railSeconds = 0.0f;
    int jumps = 0;
    int safeLandings = 0;
    int failedLandings = 0;
    int spins = 0;
};

// A rider driven by the bot pilot (phone controls only) rides the test track from the first spawn point to
// the finish at 60 frames a second.
TEST(RideScenarioTest, ScriptedRiderGetsDownTheTestTrack) {
    const std::optional<TrackDescription> description = TestTrack();
    const std::optional<PlayerControllerConfig> config = Tuning();
    ASSERT_TRUE(description && config);

    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    const BuiltTrack& track = TrackBuilder::Build(*description, scene);
    const engine::Transform& spawn = track.Anchor("SpawnPoint_0")->GetTransform();
    PlayerController& rider = RiderRig::Create(scene, *config, spawn.Position(), spawn.Rotation());
    // A fixed seed keeps the measured numbers the same from run to run, so the limits below can be
    // narrow.
    rider.SetRandomSeed(1);

    RideLog log;
    // The callbacks write into log, which is declared before the subscriptions and so is destroyed
    // after them.
    engine::Subscription jumps = rider.OnStartJump.Subscribe([&log] { ++log.jumps; });
    // Each landing raises exactly one of the two counters, chosen by the flag the event carries.
    engine::Subscription lands =
        rider.OnLand.Subscribe([&log](bool safe) { ++(safe ? log.safeLandings : log.failedLandings); });
    engine::Subscription spins = rider.OnSpinSuccess.Subscribe([&log](float, float) { ++log.spins; });

    RiderPilot pilot(track.line, track.description, 0);
    // Turns the layer number into a mask, for example layer 3 into 8, so the ray below meets only
    // what lies on the track layer.
    const std::uint32_t snow = 1u << track.layers.track;
    auto& physics = scene.GetOrAddSystem<engine::PhysicsScene>();
    const float frame = 1.0f / 60.0f;
    // At 60 frames a second the limit is about 9000 ticks. Running into it leaves the distance
    // short of the finish, which the first check after the loop reports.
    while (pilot.Distance() < description->finish.at && log.seconds < 150.0f) {
        pilot.Look(rider, frame);
        FeedRiderInput(rider, pilot);
        if (pilot.WantsReset()) {
            rider.ResetPosition(true);
        }
        runtime.Tick(frame);
        log.seconds += frame;
        const Vec3 p = rider.GetTransform().Position();
        const Vec3 v = rider.GetDirectionalSpeed();
        // Height is left out, so falling fast doesn't count as riding fast.
        log.topSpeed = std::max(log.topSpeed, glm::length(Vec3(v.x, 0.0f, v.z)));
        log.railSeconds += rider.IsRailing() ? frame : 0.0f;
        engine::CastHit hit;
        // The ray starts 40 m above the rider and reaches 40 m below, so it finds the snow from
        // above even when the rider has sunk into it. Without a hit the heights and the streak
        // keep their last values.
        if (physics.Raycast(p + engine::kVecUp * 40.0f, -engine::kVecUp, 80.0f, snow, hit)) {
            // With the rider at 12.5 and the snow at 11.0 this gives 1.5 m of air, while the depth
            // on the next line is -1.5 and leaves the maximum alone.
            log.highestAir = std::max(log.highestAir, p.y - hit.point.y);
            log.deepest = std::max(log.deepest, hit.point.y - p.y);
            // One frame at 0.1 m or less starts the count again, so separate dents don't add up.
            log.sunkStreak = hit.point.y - p.y > 0.1f ? log.sunkStreak + 1 : 0;
            log.longestSunk = std::max(log.longestSunk, log.sunkStreak);
        }
    }
    // The factor 3.6 turns m/s into km/h. The average is taken over the finish distance: 1000 m in
    // 60 s is 60 km/h.
    std::printf(
        "ride: %.1f s, top %.0f km/h, average %.0f km/h, air %.1f m, %d jumps, %d safe / %d failed "
        "landings, %d spins, %.1f s on rails\n",
        log.seconds, log.topSpeed * 3.6f, description->finish.at / log.seconds * 3.6f, log.highestAir,
        log.jumps, log.safeLandings, log.failedLandings, log.spins, log.railSeconds);

    EXPECT_GE(pilot.Distance(), description->finish.at) << "stuck after " << log.seconds << " s";
    EXPECT_GT(log.seconds, 40.0f) << "too fast for a ~1 km run";
    EXPECT_LT(log.seconds, 90.0f);
    EXPECT_LT(log.deepest, RiderRig::c_radius) << "the rider sank into the snow";
    // Six frames at 60 a second are 0.1 s; a seventh in a row fails.
    EXPECT_LE(log.longestSunk, 6)
        << "the snow gives only for a moment (a tenth of a second) at a hard landing";
    // The two speed limits correspond to about 13.9 and 27.8 m/s.
    EXPECT_GT(log.topSpeed * 3.6f, 50.0f);
    EXPECT_LT(log.topSpeed * 3.6f, 100.0f);
    EXPECT_GE(log.jumps, 3);
    EXPECT_GT(log.highestAir, 1.5f) << "jumps off the kickers should give a few metres of air";
    EXPECT_LT(log.highestAir, 10.0f);
    // One failed landing is tolerated.
    EXPECT_LT(log.failedLandings, 2);
    EXPECT_GE(log.spins, 1) << "the spin off the big air lands as a half turn";
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Four bots start side by side, as in a race: every one gets down without falling through the snow.
TEST(RideScenarioTest, FourBotsFromTheStartLineAllFinish) {
    const std::optional<TrackDescription> description = TestTrack();
    const std::optional<PlayerControllerConfig> config = Tuning();
    ASSERT_TRUE(description && config);
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    const BuiltTrack& track = TrackBuilder::Build(*description, scene);
    std::vector<PlayerController*> riders;
    std::vector<RiderPilot> pilots;
    for (int i = 0; i < 4; ++i) {
        engine::Transform& spawn = track.Anchor("SpawnPoint_" + std::to_string(i))->GetTransform();
        riders.push_back(&RiderRig::Create(scene, *config, spawn.Position(), spawn.Rotation()));
        riders.back()->startPos = &spawn;
        // Seeds 1 to 4 and pilot numbers 0 to 3 give each bot values of its own, and the same ones
        // on every run.
        riders.back()->SetRandomSeed(static_cast<std::uint64_t>(i + 1));
        pilots.emplace_back(track.line, track.description, static_cast<std::uint32_t>(i));
    }
    const float frame = 1.0f / 60.0f;
    float seconds = 0.0f;
    // True only when the last pilot is over the line, so the loop runs for as long as the slowest
    // bot needs.
    auto finished = [&] {
        return std::all_of(pilots.begin(), pilots.end(),
                           [&](const RiderPilot& p) { return p.Distance() >= description->finish.at; });
    };
    while (!finished() && seconds < 150.0f) {
        for (size_t i = 0; i < riders.size(); ++i) {
            if (pilots[i].Distance() >= description->finish.at) {
                // Set again on every frame after the line. The continue skips the pilot, so the
                // rider gets no new input while the shared tick still moves it.
                riders[i]->SetMovementDisabed(true);  // over the line: coast to a stop
                continue;
            }
            pilots[i].Look(*riders[i], frame);
            FeedRiderInput(*riders[i], pilots[i]);
            if (pilots[i].WantsReset()) {
                riders[i]->ResetPosition(true);
            }
        }
        // One tick moves all four riders, after each has had its input, so they advance through
        // the same moment together.
        runtime.Tick(frame);
        seconds += frame;
    }
    for (size_t i = 0; i < riders.size(); ++i) {
        EXPECT_GE(pilots[i].Distance(), description->finish.at)
            << "rider " << i << " after " << seconds << " s";
        // A distance along the track says nothing about height, so this catches a rider who fell
        // through the snow. With the centre line at 20 m at the finish, the rider must be above 15
        // m.
        EXPECT_GT(riders[i]->GetTransform().Position().y,
                  track.line->At(description->finish.at).position.y - 5.0f)
            << "rider " << i;
    }
    // Tighter than the loop's 150 s, so a run that hits that limit fails here as well.
    EXPECT_LT(seconds, 100.0f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Nothing in the ride reads the clock or an unseeded random number: the same run twice ends in the same
// place.
TEST(RideScenarioTest, SameSeedRidesTheSameRun) {
    const std::optional<TrackDescription> description = TestTrack();
    const std::optional<PlayerControllerConfig> config = Tuning();
    ASSERT_TRUE(description && config);
    // Each call builds everything anew, so nothing can carry over from the first ride to the
    // second. The position is returned by value and outlives the runtime destroyed at the end of
    // the call.
    auto ride = [&] {
        engine::Runtime runtime;
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        const BuiltTrack& track = TrackBuilder::Build(*description, scene);
        const engine::Transform& spawn = track.Anchor("SpawnPoint_2")->GetTransform();
        PlayerController& rider = RiderRig::Create(scene, *config, spawn.Position(), spawn.Rotation());
        rider.SetRandomSeed(5);
        RiderPilot pilot(track.line, track.description, 0);
        // A fixed 1200 frames, or 20 s, makes both rides equally long whether or not the finish is
        // reached.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            pilot.Look(rider, 1.0f / 60.0f);
            FeedRiderInput(rider, pilot);
            runtime.Tick(1.0f / 60.0f);
        }
        return rider.GetTransform().Position();
    };
    const Vec3 first = ride();
    const Vec3 second = ride();
    // Compared without tolerance: the same steps in the same order must give identical floats, and
    // even a tiny drift means that something else influenced the ride.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game::test
