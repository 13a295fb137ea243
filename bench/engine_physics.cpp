// Cost of one physics step of a race: 8 rider bodies on a 200k-triangle track, each doing the rider's casts
// (two 30 m line casts and the rail-assist sphere cast), plus the single casts on their own; then the test
// track: how long loading and building it takes, and a scene step of 4 rider bodies riding it.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <benchmark/benchmark.h>

#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriangleMesh.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackLoader.h"

namespace engine {
namespace {

constexpr int c_track = 1;
constexpr int c_rail = 2;
constexpr int c_rider = 8;
// Bits 1 and 2, so the mask is 6. The rider layer is left out, which keeps a rider's casts from
// hitting itself or the others.
constexpr std::uint32_t c_groundMask = (1u << c_track) | (1u << c_rail);
constexpr float c_width = 40.0f;
constexpr int c_across = 20;   // cells across the track
constexpr int c_along = 5000;  // cells down the track: 20 x 5000 x 2 = 200k triangles
// Length of a cell down the track: 5000 of them make 2500 m. Across, 40 m over 20 cells gives 2 m
// each.
constexpr float c_cell = 0.5f;

// A steady drop of 0.3 m per metre with bumps of up to 0.6 m either way. The mesh, the rails and
// the start positions all use it, so they fit together.
float Height(float x, float z) {
    return -0.3f * z + 0.6f * std::sin(0.37f * x) * std::cos(0.21f * z);
}

std::shared_ptr<TriangleMesh> TrackMesh() {
    std::vector<glm::vec3> vertices;
    // Both loops include the far edge, since 20 cells need 21 vertices: 21 x 5001 in all.
    for (int j = 0; j <= c_along; ++j) {
        for (int i = 0; i <= c_across; ++i) {
            const float x = -c_width / 2 + c_width * static_cast<float>(i) / c_across;
            const float z = c_cell * static_cast<float>(j);
            vertices.emplace_back(x, Height(x, z), z);
        }
    }
    std::vector<std::uint32_t> indices;
    // Vertices lie row by row, 21 to a row, so column 3 of row 2 is number 45.
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (c_across + 1) + i); };
    for (int j = 0; j < c_along; ++j) {
        for (int i = 0; i < c_across; ++i) {
            // The two triangles of a cell share a diagonal and are wound the same way, with their
            // normals pointing up.
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            indices.insert(indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    return std::make_shared<TriangleMesh>(std::move(vertices), std::move(indices));
}

// The world is declared first and so destroyed last, after the objects that were added to it.
struct Race {
    PhysicsWorld world;
    std::shared_ptr<TriangleMesh> mesh = TrackMesh();
    std::unique_ptr<PhysicsObject> track;
    std::vector<std::unique_ptr<PhysicsObject>> rails;
    std::vector<std::unique_ptr<PhysicsObject>> riders;

    Race() {
        track = std::make_unique<PhysicsObject>(std::vector<ShapePart>{{TriangleMesh::SharedShape(mesh)}},
                                                MotionType::Static, false, c_track);
        world.Add(*track);
        // A rail every 100 m at the side of the track, kinematic like the game's.
        for (float z = 50; z < c_cell * c_along; z += 100) {
            auto rail = std::make_unique<PhysicsObject>(
                std::vector<ShapePart>{{std::make_shared<btBoxShape>(btVector3(0.15f, 0.15f, 6.0f))}},
                MotionType::Kinematic, false, c_rail);
            // Rails stand at z = 50, 150 and so on to 2450, 25 in all, 12 m right of the centre.
            // The box takes half sizes, so each is 12 m long.
            rail->Teleport({12, Height(12, z) + 0.6f, z}, glm::quat(1, 0, 0, 0));
            world.Add(*rail);
            rails.push_back(std::move(rail));
        }
        for (int r = 0; r < 8; ++r) {
            auto rider = std::make_unique<PhysicsObject>(
                std::vector<ShapePart>{{std::make_shared<btCapsuleShape>(0.4f, 1.0f)}}, MotionType::Dynamic,
                false, c_rider, 70.0f);
            // Lets the capsule turn about the vertical axis only, so it cannot tip over.
            rider->Body()->setAngularFactor(btVector3(0, 1, 0));
            world.Add(*rider);
            riders.push_back(std::move(rider));
        }
        Reset();
    }

    // Spreads the riders from x = -9 to 8.5 and z = 20 to 41, clear of each other and of the rails
    // at x = 12.
    void Reset() {
        for (int r = 0; r < 8; ++r) {
            const float x = -9.0f + 2.5f * static_cast<float>(r);
            const float z = 20.0f + 3.0f * static_cast<float>(r);
            // Odd riders start in the air and keep jumping.
            const float lift = r % 2 == 1 ? 3.0f : 0.9f;
            // The capsule is 1.8 m tall, 1.0 m between the cap centres plus two radii of 0.4, so a
            // lift of 0.9 puts its lowest point at track height.
            riders[r]->Teleport({x, Height(x, z) + lift, z}, glm::quat(1, 0, 0, 0));
            riders[r]->Body()->setLinearVelocity(btVector3(0, 0, 0));
        }
    }

    // What each rider does in its fixed step, then the world step.
    int Step() {
        int hits = 0;
        for (std::size_t r = 0; r < riders.size(); ++r) {
            PhysicsObject& rider = *riders[r];
            const glm::vec3 p = rider.Position();
            // Sends everyone back to the start once a rider passes z = 2400, before the mesh ends
            // at 2500. Such a call returns without a world step.
            if (p.z > c_cell * c_along - 100) {
                Reset();
                return hits;
            }
            CastHit hit;
            // Starts 1 m above the rider's centre. The second cast does the same half a metre
            // further ahead.
            const bool ground = world.Raycast(p + glm::vec3(0, 1, 0), {0, -1, 0}, 30, c_groundMask, hit);
            hits += ground;
            hits += world.Raycast(p + glm::vec3(0, 1, 0.5f), {0, -1, 0}, 30, c_groundMask, hit);
            hits += world.SphereCastFirstHitIn(p, 3, {0, -1, 0}, 4, c_groundMask, 1u << c_rail, hit);
            btVector3 velocity = rider.Body()->getLinearVelocity();
            // Only z is overwritten, holding 20 m/s down the track; sideways and vertical motion
            // stay with the physics.
            velocity.setZ(20.0f);
            if (r % 2 == 1 && ground && hit.distance < 2.5f) {
                velocity.setY(8.0f);  // jump
            }
            rider.Body()->setLinearVelocity(velocity);
            // Bullet puts slow bodies to sleep; keeping them awake makes each step pay for all
            // eight.
            rider.Body()->activate(true);
        }
        world.Step();
        return hits;
    }
};

Race& SharedRace() {
    // Built on first use and shared, so the large mesh is made once. Benchmarks that move the
    // riders call Reset first because earlier ones leave them elsewhere.
    static Race race;
    return race;
}

void BM_RaceStep8Riders(benchmark::State& state) {
    Race& race = SharedRace();
    race.Reset();
    // Lets the riders drop onto the track and meet it before timing starts.
    for (int i = 0; i < 50; ++i) {
        race.Step();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.Step());
    }
}
BENCHMARK(BM_RaceStep8Riders)->Unit(benchmark::kMicrosecond);

// Drives the riders without casts or jumps, so comparing it with the full race step shows roughly
// what the casts cost.
void BM_WorldStepOnly8Riders(benchmark::State& state) {
    Race& race = SharedRace();
    race.Reset();
    for (auto _ : state) {
        for (auto& rider : race.riders) {
            btVector3 velocity = rider->Body()->getLinearVelocity();
            velocity.setZ(20.0f);
            rider->Body()->setLinearVelocity(velocity);
        }
        race.world.Step();
        // Checking the first rider is enough: it starts last in line and the others are at most
        // about 21 m ahead, so at 2400 they are near 2421 and still on the mesh.
        if (race.riders[0]->Position().z > c_cell * c_along - 100) {
            race.Reset();
        }
    }
}
BENCHMARK(BM_WorldStepOnly8Riders)->Unit(benchmark::kMicrosecond);

// Positions for single casts: 1.5 m above the track, away from rails (x = 0) or over one (x = 12).
glm::vec3 Above(float x, float z) {
    return {x, Height(x, z) + 1.5f, z};
}

void BM_LineCast30(benchmark::State& state) {
    Race& race = SharedRace();
    CastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world.Raycast(Above(0, 500), {0, -1, 0}, 30, c_groundMask, hit));
    }
}
BENCHMARK(BM_LineCast30)->Unit(benchmark::kMicrosecond);

// Argument: height above the track in decimetres (15: the sphere starts overlapping the track; 50: it does
// not).
void BM_SphereCastTrack(benchmark::State& state) {
    Race& race = SharedRace();
    CastHit hit;
    // Above already adds 1.5 m, so it is taken off again: 15 gives 1.5 m, less than the sphere's
    // radius of 3, and 50 gives 5 m, a gap of 2 m that the 4 m cast can close.
    const glm::vec3 origin = Above(0, 500) + glm::vec3(0, static_cast<float>(state.range(0)) / 10 - 1.5f, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world.SphereCast(origin, 3, {0, -1, 0}, 4, c_groundMask, hit));
    }
}
BENCHMARK(BM_SphereCastTrack)->Arg(15)->Arg(50)->Unit(benchmark::kMicrosecond);

// At x = 0 the rails are 12 m away, beyond the sphere's radius of 3, so this times a search that
// finds none.
void BM_RailAssistCastNoRailNear(benchmark::State& state) {
    Race& race = SharedRace();
    CastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(race.world.SphereCastFirstHitIn(Above(0, 500), 3, {0, -1, 0}, 4,
                                                                 c_groundMask, 1u << c_rail, hit));
    }
}
BENCHMARK(BM_RailAssistCastNoRailNear)->Unit(benchmark::kMicrosecond);

void BM_RailAssistCastOverRail(benchmark::State& state) {
    Race& race = SharedRace();
    CastHit hit;
    // z = 450 is the middle of a rail. From 5 m up the sphere's underside is 2 m above the track
    // and the rail's top about 0.75 m, so it gets there first.
    const glm::vec3 origin = Above(12, 450) + glm::vec3(0, 3.5f, 0);  // 5 m up: the rail is met first
    // Tried once before timing, so a cast that misses is reported as an error instead of being
    // timed as a hit.
    if (!race.world.SphereCastFirstHitIn(origin, 3, {0, -1, 0}, 4, c_groundMask, 1u << c_rail, hit)) {
        state.SkipWithError("the rail is not found");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            race.world.SphereCastFirstHitIn(origin, 3, {0, -1, 0}, 4, c_groundMask, 1u << c_rail, hit));
    }
}
BENCHMARK(BM_RailAssistCastOverRail)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------------------
// The test track.

const DataFolder& SourceData() {
    // The repository's data folder, found from this source file (benchmarks run from any build folder).
    static const DataFolder data =
        DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data").Value();
    return data;
}

const game::TrackDescription& TestTrack() {
    // Loaded once and kept, so the build benchmark does not time the reading of the file after its
    // first use.
    static const game::TrackDescription track = game::TrackLoader::Load(SourceData(), "test_track").Value();
    return track;
}

void BM_LoadTestTrack(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::TrackLoader::Load(SourceData(), "test_track").Ok());
    }
}
BENCHMARK(BM_LoadTestTrack)->Unit(benchmark::kMillisecond);

// Building includes making the scene's physics; the scene's teardown is outside the timing.
void BM_BuildTestTrack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each build gets an empty scene of its own, made while the timer is stopped.
        auto runtime = std::make_unique<Runtime>();
        state.ResumeTiming();
        const game::BuiltTrack& track =
            game::TrackBuilder::Build(TestTrack(), runtime->Scenes().ActiveScene());
        benchmark::DoNotOptimize(track.collisionTriangles);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTestTrack)->Unit(benchmark::kMillisecond);

// Four capsule bodies riding down the centre line, each with the rider's casts per step (ground probe, and
// the rail-assist cast while airborne), stepped through the scene (transform sync and callbacks included).
struct TestTrackRide {
    // The track is a reference and the riders are plain pointers to things the runtime's scene
    // owns, so the runtime comes first and outlives them.
    Runtime runtime;
    const game::BuiltTrack& track = game::TrackBuilder::Build(TestTrack(), runtime.Scenes().ActiveScene());
    PhysicsScene& physics = runtime.Scenes().ActiveScene().GetOrAddSystem<PhysicsScene>();
    std::vector<Rigidbody*> riders;

    TestTrackRide() {
        for (int i = 0; i < 4; ++i) {
            GameObject& rider = runtime.Scenes().ActiveScene().CreateObject("Rider" + std::to_string(i));
            rider.SetLayer(20 + i);
            auto* body = rider.AddComponent<Rigidbody>();
            // Gravity is off because Step sets the whole velocity itself and adds the fall while a
            // rider is airborne.
            body->SetUseGravity(false);
            body->SetConstraints(kFreezeRotation);
            auto* capsule = rider.AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.35f);
            capsule->SetHeight(1.6f);
            riders.push_back(body);
        }
        Reset();
    }
    void Reset() {
        // Needs the anchors SpawnPoint_0 to SpawnPoint_3 in the track, and places each rider just
        // above its own.
        for (int i = 0; i < 4; ++i) {
            riders[static_cast<std::size_t>(i)]->GetTransform().SetPosition(
                track.Anchor("SpawnPoint_" + std::to_string(i))->GetTransform().Position() + kVecUp);
        }
    }
    int Step() {
        int hits = 0;
        const std::uint32_t ground = track.layers.GroundMask();
        for (Rigidbody* rider : riders) {
            const Vec3 p = rider->Position();
            const float along = track.line->Closest(p);
            // Past the finish all four go back to the start, and this call ends without a tick.
            if (along > track.description.finish.at) {
                Reset();
                return hits;
            }
            CastHit hit;
            // The ray starts one up vector above the rider, so a distance under 2 means ground
            // less than about 1 m below its position. On a miss the distance is not read.
            const bool grounded =
                physics.Raycast(p + kVecUp, -kVecUp, 30.0f, ground, hit) && hit.distance < 2.0f;
            hits += grounded;
            if (!grounded) {
                hits += physics.SphereCastFirstHitIn(p, 3.0f, -kVecUp, 4.0f, ground, 1u << track.layers.rail,
                                                     hit);
            }
            Vec3 velocity = track.line->At(along + 3.0f).forward * 18.0f;
            // On the ground the rider follows the slope of the line. In the air it keeps its
            // vertical speed and loses 10 m/s for each second, one fixed step's share at a time.
            velocity.y = grounded ? velocity.y : rider->Velocity().y - 10.0f * PhysicsWorld::c_fixedStep;
            rider->SetVelocity(velocity);
        }
        // The frame is as long as a fixed step, which keeps frame time and physics time level.
        runtime.Tick(PhysicsWorld::c_fixedStep);
        return hits;
    }
};

void BM_TestTrackStep4Riders(benchmark::State& state) {
    TestTrackRide ride;
    // Gets the first frames, with their start-up work and landings, out of the timing.
    for (int i = 0; i < 50; ++i) {
        ride.Step();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ride.Step());
    }
}
BENCHMARK(BM_TestTrackStep4Riders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
