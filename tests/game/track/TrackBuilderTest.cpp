/*
 * Builds the test track into a scene and examines the result from outside, comparing raycasts,
 * poses, trigger counts and merged chunks with the description it was built from. The description
 * is loaded once and shared; TrackBuilder::Build turns it into scene objects and returns the
 * BuiltTrack through which the tests reach them. Most positions come from the centre line: a
 * distance along it gives a frame, and an offset across that frame gives a point. Bodies and the
 * intro move as the runtime is ticked, so those tests tick first and read the outcome afterwards.
 * A second fixture repeats the setup with a branched track.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Timeline.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "game/content/MapManager.h"
#include "game/race/EndPodium.h"
#include "game/race/track/TrackBuilder.h"
#include "game/race/track/TrackInstance.h"
#include "game/race/track/TrackLoader.h"
#include "game/race/track/TrackLook.h"
#include "game/race/track/TrackScene.h"
#include "game/race/track/TrackSurface.h"
#include "game/race/track/TrackVisuals.h"
#include "tests/game/track/BranchedTrack.h"

namespace game {
namespace {

using engine::CastHit;
using engine::GameObject;

// Opened on first use and kept for the whole run, so the reference stays valid. The macro must
// expand to a string literal, because the folder name is joined to it by literal concatenation.
const engine::DataFolder& Data() {
    static const engine::DataFolder data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data").Value();
    return data;
}

// Loaded once and shared by the tests, which is why it is handed out as const.
const TrackDescription& TestTrack() {
    static const TrackDescription track = [] {
        auto loaded = TrackLoader::Load(Data(), "test_track");
        // EXPECT rather than ASSERT: a fatal assertion returns nothing and cannot stand in a
        // lambda that returns a value. After a failed load the tests go on with an empty
        // description.
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? *loaded : TrackDescription{};
    }();
    return track;
}

// Added to an object to count what its colliders report, with triggers and solid contacts kept
// apart. It does not look at what touched it, so a test must make sure nothing else can.
class Counter : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnCollisionEnter(const engine::Collision&) override { ++hits; }
    int enters = 0;
    int hits = 0;
};

class TrackBuilderTest : public ::testing::Test {
  protected:
    // Keeps the address of the track that TrackInstance finds in this scene. A test must not load
    // another scene and go on using the pointer.
    void SetUp() override { track = &TrackBuilder::Build(TestTrack(), scene()); }
    engine::Scene& scene() { return runtime.Scenes().ActiveScene(); }
    engine::PhysicsScene& physics() { return scene().GetOrAddSystem<engine::PhysicsScene>(); }

    // GoogleTest makes a new fixture object for each test, so each one starts with its own runtime
    // and scene.
    engine::Runtime runtime;
    const BuiltTrack* track = nullptr;
};

TEST_F(TrackBuilderTest, MakesTheAnchorsAndPiecesTheRaceLooksFor) {
    for (const char* name : {"SpawnPoint_0", "SpawnPoint_1", "SpawnPoint_2", "SpawnPoint_3", "FinishLine",
                             "QueuePoint", "SkiLiftFinish", "SkiLiftStart"}) {
        EXPECT_NE(track->Anchor(name), nullptr) << name;
    }
    // An unknown name yields null instead of creating an anchor.
    EXPECT_EQ(track->Anchor("Nowhere"), nullptr);
    ASSERT_NE(MapManager::Instance(), nullptr);
    engine::Transform* spawn = nullptr;
    // The race finds spawn points by name through the map manager, so the name must lead to the
    // very same transform as the anchor, not to a copy at the same place.
    ASSERT_TRUE(MapManager::Instance()->MapTransformsCollection()->TryGetTransfom("SpawnPoint_0", spawn));
    EXPECT_EQ(spawn, &track->Anchor("SpawnPoint_0")->GetTransform());
    EXPECT_EQ(&TrackInstance::Find(scene())->Track(), track);
    EXPECT_EQ(scene().Find("Track/FinishLine"), track->finishLine.Get());
    const float spacing = glm::distance(track->Anchor("SpawnPoint_0")->GetTransform().Position(),
                                        track->Anchor("SpawnPoint_1")->GetTransform().Position());
    EXPECT_NEAR(spacing, TestTrack().spawn.spacing, 0.05f);
    const TrackFrame start = track->line->At(TestTrack().spawn.at);
    const engine::Transform& spawnPoint = track->Anchor("SpawnPoint_0")->GetTransform();
    EXPECT_GT(glm::dot(spawnPoint.Forward(), start.forward), 0.999f) << "spawn points face downhill";
    EXPECT_GT(glm::dot(spawnPoint.Up(), start.up), 0.999f);
    // A negative component along the frame's right axis means left of the centre line.
    EXPECT_LT(glm::dot(spawnPoint.Position() - start.position, start.right), 0.0f)
        << "SpawnPoint_0 is leftmost";
    for (GameObject* lift : {track->finishLift.Get(), track->startLift.Get()}) {
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_NE(lift->Find("Chair/Seat_" + std::to_string(seat)), nullptr);
            EXPECT_NE(lift->Find("Chair/CamPos_" + std::to_string(seat)), nullptr);
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        // Riders leave the start lift from their seats: there must be snow below.
        const engine::Vec3 at =
            track->startLift->Find("Chair/Seat_" + std::to_string(seat))->GetTransform().Position();
        CastHit hit;
        // Masks hold one bit per layer, so this ray sees the snow layer alone and cannot hit the
        // lift itself. It ends 5 m below the seat.
        ASSERT_TRUE(physics().Raycast(at, -engine::kVecUp, 5.0f, 1u << track->layers.track, hit)) << seat;
        // 0.9 allows a slope of about 26 degrees.
        EXPECT_GT(hit.normal.y, 0.9f) << "on the running surface, not a bank";
    }
    // These three counts belong to test_track.json and have to change with it.
    ASSERT_EQ(track->ramps.size(), 3u);
    ASSERT_EQ(track->rails.size(), 2u);
    ASSERT_EQ(track->checkpoints.size(), 3u);
    for (const TrackPiece& checkpoint : track->checkpoints) {
        EXPECT_NE(checkpoint.object->Find("ResetPosition"), nullptr);
        EXPECT_TRUE(checkpoint.object->GetComponent<engine::BoxCollider>()->IsTrigger());
    }
    // The name carries the checkpoint's order, not its index in the list: index 1 is Checkpoint_2.
    EXPECT_EQ(track->checkpoints[1].object->Name(), "Checkpoint_2");
    for (const TrackPiece& rail : track->rails) {
        EXPECT_EQ(rail.object->Layer(), track->layers.rail);
        ASSERT_NE(rail.object->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(rail.object->GetComponent<engine::Rigidbody>()->IsKinematic());
    }
    std::map<std::string, int> tags;
    for (const TrackPiece& prop : track->props) {
        ++tags[prop.object->Tag()];
    }
    std::map<std::string, int> expected;
    for (const TrackProp& prop : TestTrack().props) {
        // Indexed by the numeric value of the prop's kind, so the tags must stay in the order of
        // that enumeration.
        static const char* const c_tags[] = {"TrickBox", "PoseBox", "Breakable", "Bounceable"};
        ++expected[c_tags[static_cast<int>(prop.kind)]];
    }
    // Without this, a kind missing from the test track would go unchecked, as both maps would
    // simply lack it.
    EXPECT_EQ(expected.size(), 4u) << "the test track has every kind of prop";
    EXPECT_EQ(tags, expected);
    EXPECT_FALSE(track->chunks.empty());
    EXPECT_GT(track->collisionTriangles, 10000u);
}

TEST_F(TrackBuilderTest, SurfaceIsContinuousUnderTheWholeCentreLine) {
    const std::uint32_t snow = 1u << track->layers.track;
    const float length = track->line->Length();
    int misses = 0;
    for (float d = 0.0f; d <= length; d += 0.5f) {
        const TrackFrame frame = track->line->At(d);
        // Fractions of the half width. On a run 10 m wide the outer rays fall 4.75 m from the
        // centre, just inside the edges.
        for (float side : {-0.95f, 0.0f, 0.95f}) {
            const engine::Vec3 expected = frame.Across(side * frame.width * 0.5f);
            CastHit hit;
            // The ray starts 10 m above the expected point and ends 20 m below it. A miss is no
            // hit, a hit on something other than the surface object, a height more than 0.3 m off,
            // or a slope steeper than about 45 degrees. The order matters: the collider is tested
            // for null before it is used.
            if (!physics().Raycast(expected + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, snow, hit) ||
                hit.collider == nullptr || &hit.collider->GetGameObject() != track->surface.Get() ||
                std::abs(hit.point.y - expected.y) > 0.3f || hit.normal.y < 0.7f) {
                ++misses;
            }
        }
    }
    // Misses are counted and checked once, so a broken surface gives one failure instead of
    // thousands.
    EXPECT_EQ(misses, 0);
}

// The drawn snow has a far level with fewer cross-sections, and the dressed
// track keeps it when it merges the pieces again in its own chunks.
TEST_F(TrackBuilderTest, SnowIsDrawnWithACoarserFarLevel) {
    // Triangles of the snow chunks with a far level, near and far.
    const auto levels = [](const std::vector<engine::StaticChunk>& chunks) {
        std::pair<std::size_t, std::size_t> triangles{0, 0};
        for (const engine::StaticChunk& chunk : chunks) {
            // A chunk without a far mesh is left out of both sums, so it cannot distort their
            // difference.
            if (chunk.farMesh && chunk.material && chunk.material->Name() == "TrackSurface") {
                triangles.first += chunk.mesh->TriangleCount();
                triangles.second += chunk.farMesh->TriangleCount();
            }
        }
        return triangles;
    };
    // Builds the surface again from the same line to learn its full triangle count, at three
    // indices per triangle.
    const std::size_t snow = TrackSurface(*track->line, TestTrack()).Indices().size() / 3;
    const auto [near, far] = levels(track->chunks);
    // The counts are unsigned, so this must hold before they are subtracted or the difference
    // would wrap round.
    ASSERT_GT(near, far);
    // Everything else in the chunks is on both levels: the difference is the snow's.
    EXPECT_GT(near - far, snow / 2);
    // If the full snow had 10000 triangles, the difference would have to lie between 5001 and
    // 9999: the far level drops more than half of them but keeps some.
    EXPECT_LT(near - far, snow);

    TrackVisuals::Decorate(*track, scene());
    const std::vector<engine::StaticBatch*> batches = scene().FindComponents<engine::StaticBatch>();
    ASSERT_EQ(batches.size(), 1u);
    const auto [dressedNear, dressedFar] = levels(batches[0]->Chunks());
    // Totals may change when other pieces join the merged chunks, but those are on both levels and
    // cancel out. An equal difference means that the snow kept its coarse level.
    EXPECT_EQ(dressedNear - dressedFar, near - far);
}

TEST_F(TrackBuilderTest, CentreLineFindsWhereAPointIsAlongIt) {
    const CenterLine& line = *track->line;
    // The first and last distances are the two ends of the line, where a search has neighbours on
    // one side only.
    for (float d : {0.0f, 55.5f, 333.0f, 701.2f, line.Length()}) {
        const TrackFrame frame = line.At(d);
        // Four fifths of the way to the edge and 1 m up, so the search has to project the point
        // back instead of finding it on the line.
        const engine::Vec3 beside = frame.Across(0.4f * frame.width, 1.0f);
        EXPECT_NEAR(line.Closest(beside), d, 0.6f) << d;
        // The hint is deliberately 20 m too far along. For the last distance it even lies beyond
        // the end of the line and must still lead back to it.
        EXPECT_NEAR(line.Closest(beside, d + 20.0f), d, 0.6f) << "with a hint near it";
    }
    EXPECT_NEAR(glm::length(line.At(100.0f).position - line.At(102.0f).position), 2.0f, 0.01f)
        << "distances are metres along the line";
    // There is one distance for each point of the description, and the last of them is the length
    // of the line.
    EXPECT_EQ(line.PointDistances().size(), TestTrack().points.size());
    EXPECT_FLOAT_EQ(line.PointDistances().back(), line.Length());
}

TEST_F(TrackBuilderTest, RampsAndRailsStandOnTheirLayers) {
    // The mask has to take in ramps and rails, since the rays below must stop on them before they
    // reach the snow.
    const std::uint32_t ground = track->layers.GroundMask();
    for (const TrackPiece& piece : track->ramps) {
        const TrackRamp& ramp = TestTrack().ramps[piece.index];
        // Just behind the lip, on the ramp's own slope: the point the rider takes off from.
        const engine::Transform& pose = piece.object->GetTransform();
        const float behind = 0.3f;
        // The ramp's origin is at the middle of its length, so the lip is half a length ahead. For
        // a ramp 2 m high and 6 m long, the point 0.3 m behind the lip is 2.7 m ahead and 2 * 5.7
        // / 6 = 1.9 m up.
        const engine::Vec3 lip =
            pose.Position() +
            pose.Rotation() * engine::Vec3(0.0f, ramp.height * (ramp.length - behind) / ramp.length,
                                           ramp.length * 0.5f - behind);
        CastHit hit;
        ASSERT_TRUE(physics().Raycast(lip + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, ground, hit));
        EXPECT_EQ(hit.collider->GetGameObject().Layer(), track->layers.ramp) << ramp.id;
        EXPECT_NEAR(hit.point.y, lip.y, 0.05f) << ramp.id;
        // The lip stands its height above the snow at the end of the ramp.
        const TrackFrame end = track->line->At(ramp.at + ramp.length);
        // Measured along the snow's own up axis, not the vertical. The wide tolerance also absorbs
        // the step back from the lip, 0.1 m of height in the example above.
        EXPECT_NEAR(glm::dot(lip - end.Across(ramp.offset), end.up), ramp.height, 0.35f) << ramp.id;
    }
    for (const TrackPiece& piece : track->rails) {
        const TrackRail& rail = TestTrack().rails[piece.index];
        const engine::Vec3 centre = piece.object->GetTransform().Position();
        CastHit top;
        ASSERT_TRUE(physics().Raycast(centre + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f, ground, top));
        // Compared through the rigid body, so it does not matter which object of the rail carries
        // the collider.
        EXPECT_EQ(top.collider->AttachedRigidbody(), piece.object->GetComponent<engine::Rigidbody>())
            << rail.id;
        CastHit snow;
        // The same ray again with the snow layer alone passes through the rail, so the two hits
        // differ by the rail's height.
        ASSERT_TRUE(physics().Raycast(centre + engine::kVecUp * 10.0f, -engine::kVecUp, 30.0f,
                                      1u << track->layers.track, snow));
        EXPECT_NEAR(top.point.y - snow.point.y, rail.height, 0.25f) << rail.id;
        // The rail runs across its forward axis, as the rider's rail plane expects.
        const TrackFrame middle = track->line->At(rail.at + rail.length * 0.5f);
        // Under 0.1 means within about 6 degrees of a right angle. The absolute value accepts
        // either direction across the run.
        EXPECT_LT(std::abs(glm::dot(piece.object->GetTransform().Forward(), middle.forward)), 0.1f);
    }
}

TEST_F(TrackBuilderTest, RiderCrossingACheckpointIsHeardOnce) {
    auto* counter = track->checkpoints[0].object->AddComponent<Counter>();
    // Starts 3 m before the gate, so the rider is outside the trigger at first and has to enter
    // it.
    const TrackFrame before = track->line->At(TestTrack().checkpoints[0].at - 3.0f);
    GameObject& rider = scene().CreateObject("Rider");
    rider.GetTransform().SetPosition(before.Across(0.0f, 1.0f));
    auto* body = rider.AddComponent<engine::Rigidbody>();
    // Without gravity the body flies straight at the gate and is not slowed by touching the snow.
    body->SetUseGravity(false);
    rider.AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    body->SetVelocity(before.forward * 10.0f);
    for (int i = 0; i < 100; ++i) {
        runtime.Tick(engine::PhysicsWorld::c_fixedStep);
    }
    // Exactly one: the ticks go on after the entry, so a trigger that reported again while the
    // rider was inside would be caught.
    EXPECT_EQ(counter->enters, 1);
}

TEST(TrackSceneTest, LoadsByNameAndLogsABadTrack) {
    engine::Runtime runtime;
    int built = 0;
    RegisterTrackScene(runtime.Scenes(), Data(), "test_track",
                       [&built](engine::Scene&, const BuiltTrack& track) {
                           // Adds 1 only if the anchor is already there, so a total of 1 shows
                           // both that the callback ran once and that it was given a finished
                           // track.
                           built += track.Anchor("SpawnPoint_0") != nullptr;
                       });
    RegisterTrackScene(runtime.Scenes(), Data(), "no_such_track");
    ASSERT_TRUE(runtime.Scenes().LoadScene("test_track"));
    EXPECT_EQ(built, 1);
    ASSERT_NE(TrackInstance::Find(runtime.Scenes().ActiveScene()), nullptr);
    engine::LogCapture log;
    // Loading succeeds even though the track file is missing: the result is a scene without a
    // track and an error in the log. Code that needs a track has to ask TrackInstance::Find, not
    // rely on this return value.
    ASSERT_TRUE(runtime.Scenes().LoadScene("no_such_track"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tracks/no_such_track.json"));
    EXPECT_EQ(TrackInstance::Find(runtime.Scenes().ActiveScene()), nullptr);
}

// A capsule steered down the centre line at cruising speed, falling freely over the ramps' lips: it reaches
// the finish without ever dropping through the snow or off the track.
TEST_F(TrackBuilderTest, BodySteeredDownTheLineRidesItToTheFinish) {
    auto* floorHits = track->resetFloor->AddComponent<Counter>();
    GameObject& rider = scene().CreateObject("Rider");
    rider.GetTransform().SetPosition(track->Anchor("SpawnPoint_1")->GetTransform().Position() +
                                     engine::kVecUp);
    auto* body = rider.AddComponent<engine::Rigidbody>();
    // Keeps the capsule upright, so its centre rests half its height, 0.8 m, above the snow.
    body->SetConstraints(engine::kFreezeRotation);
    auto* capsule = rider.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.6f);
    const std::uint32_t snow = 1u << track->layers.track;
    float lowest = 100.0f;  // height of the capsule's centre above the snow (0.8 when resting on it)
    int steps = 0;
    // The step limit ends the loop if the body gets stuck, and the check after it then reports how
    // far the run got.
    for (; steps < 4000 && track->line->Closest(body->Position()) < TestTrack().finish.at; ++steps) {
        const engine::Vec3 p = body->Position();
        // Steers at a point 8 m further along the line, so the body turns into bends instead of
        // chasing the nearest point.
        const TrackFrame target = track->line->At(track->line->Closest(p) + 8.0f);
        engine::Vec3 toward = target.position - p;
        toward.y = 0.0f;
        // Sets the horizontal speed to 17 m/s but keeps the body's own vertical speed; overwriting
        // that would cancel gravity and the flight off the ramps.
        body->SetVelocity(glm::normalize(toward) * 17.0f + engine::kVecUp * body->Velocity().y);
        runtime.Tick(engine::PhysicsWorld::c_fixedStep);
        CastHit hit;
        // Uses the position from before the tick for both the ray and the height, so the two
        // belong together. Starting 20 m up finds the snow even if the body has sunk below it.
        if (physics().Raycast(p + engine::kVecUp * 20.0f, -engine::kVecUp, 40.0f, snow, hit)) {
            lowest = std::min(lowest, p.y - hit.point.y);
        }
    }
    EXPECT_GE(track->line->Closest(body->Position()), TestTrack().finish.at)
        << "stuck after " << steps << " steps";
    // Leaves 0.2 m below the resting height of 0.8 m for contact softness and landings.
    EXPECT_GT(lowest, 0.6f) << "the body sank into the snow";
    EXPECT_EQ(floorHits->hits, 0);
}

// Replaces the base setup without calling it, so the scene holds the branched track alone. The
// description is a member because the tests look up checkpoints in it by piece index.
class BranchedTrackTest : public TrackBuilderTest {
  protected:
    void SetUp() override {
        auto loaded = TrackLoader::Read(testtrack::BranchedTrack(Data()), "branched.json");
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // track.
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        description = *loaded;
        track = &TrackBuilder::Build(description, scene());
    }
    // A small body gliding (no gravity) from `start` with `velocity` for a second.
    GameObject& Glide(const engine::Vec3& start, const engine::Vec3& velocity) {
        GameObject& body = scene().CreateObject("Rider");
        body.GetTransform().SetPosition(start);
        auto* rigidbody = body.AddComponent<engine::Rigidbody>();
        rigidbody->SetUseGravity(false);
        body.AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
        rigidbody->SetVelocity(velocity);
        for (int i = 0; i < 60; ++i) {
            runtime.Tick(engine::PhysicsWorld::c_fixedStep);
        }
        // The body stays in the scene after its glide; a caller that does not want it there later
        // has to destroy it.
        return body;
    }
    TrackDescription description;
};

// Each lane's gate hears only riders on its lane, and riders who pass it respawn on that lane.
TEST_F(BranchedTrackTest, LaneGatesCoverTheirOwnLane) {
    std::map<std::string, const TrackPiece*> gates;
    for (const TrackPiece& piece : track->checkpoints) {
        gates[piece.object->Name()] = &piece;
    }
    // Both names are checked first, so the lookups with at() below cannot throw.
    ASSERT_TRUE(gates.count("Checkpoint_5_blue") && gates.count("Checkpoint_5_red"));
    // The same offsets that BranchedTrack gives to the two paths.
    for (const auto& [lane, offset] : {std::pair{"blue", -5.0f}, std::pair{"red", 5.0f}}) {
        SCOPED_TRACE(lane);
        std::map<std::string, Counter*> counters;
        for (const char* colour : {"blue", "red"}) {
            // Both gates get a new counter in each round, starting at zero, so the rider of the
            // first lane does not count towards the second.
            counters[colour] =
                gates.at(std::string("Checkpoint_5_") + colour)->object->AddComponent<Counter>();
        }
        // 4 m before the gates at 70 and well inside the branch from 40 to 100, so the rider is
        // already between the divider and its own edge.
        const TrackFrame before = track->line->At(66.0f);
        Glide(before.Across(offset, 1.0f), before.forward * 10.0f);
        EXPECT_EQ(counters[lane]->enters, 1);
        // The name is a plain character pointer; turning one side into a std::string compares the
        // text and not the addresses.
        EXPECT_EQ(counters[lane == std::string("blue") ? "red" : "blue"]->enters, 0);
        for (auto& [colour, counter] : counters) {
            engine::Destroy(counter);
        }
        const TrackPiece& gate = *gates.at(std::string("Checkpoint_5_") + lane);
        const TrackCheckpoint& data = description.checkpoints[gate.index];
        // The blue gate has no resetAt, so its riders return at the gate itself, 70. The red one
        // sets 60 and puts them back 10 m earlier.
        const TrackFrame reset = track->line->At(data.resetAt.value_or(data.at));
        EXPECT_LT(glm::distance(gate.object->Find("ResetPosition")->GetTransform().Position(),
                                reset.Across(offset, 0.5f)),
                  0.05f);
    }
}

// The divider is a solid wall along the whole branch: a rider pushing across towards the other lane
// stays on its own.
TEST_F(BranchedTrackTest, DividerKeepsRidersOnTheirLane) {
    // Two lanes need one wall between them.
    ASSERT_EQ(track->dividers.size(), 1u);
    const GameObject& divider = *track->dividers[0].object;
    EXPECT_EQ(divider.Name(), "Divider_split_0");
    // The branch runs from 40 to 100, so 60 m in pieces of 3 m makes 20.
    EXPECT_GE(divider.GetTransform().ChildCount(), 20u) << "pieces of about 3 m along 60 m";
    // 2 m inside each end of the branch and its middle, since a gap is likeliest where the wall
    // starts or stops.
    for (float at : {42.0f, 70.0f, 98.0f}) {
        const TrackFrame frame = track->line->At(at);
        // From 3 m left of the centre, one second at 8 m/s would end about 5 m to the right if
        // nothing stood in the way.
        GameObject& body = Glide(frame.Across(-3.0f, 0.7f), frame.right * 8.0f);
        EXPECT_LT(glm::dot(body.GetTransform().Position() - frame.position, frame.right), 0.0f)
            << "crossed the divider at " << at;
        engine::Destroy(body);
    }
    // Past the branch the run is one lane again.
    const TrackFrame after = track->line->At(115.0f);
    GameObject& body = Glide(after.Across(-3.0f, 0.7f), after.right * 8.0f);
    EXPECT_GT(glm::dot(body.GetTransform().Position() - after.position, after.right), 2.0f);
}

// The intro: a camera on a timeline that flies over the track, ends in front of the riders at the start and
// raises the cheers and then "introEnd"; hidden until the race plays it.
TEST_F(TrackBuilderTest, IntroFliesOverTheTrackToTheRiders) {
    GameObject* intro = track->Anchor("IntroTimeline");
    ASSERT_NE(intro, nullptr);
    // The object starts inactive, so it has to be activated below before the timeline is played.
    EXPECT_FALSE(intro->ActiveInHierarchy());
    auto* timeline = intro->GetComponent<engine::Timeline>();
    ASSERT_NE(timeline, nullptr);
    EXPECT_FLOAT_EQ(timeline->Duration(), TestTrack().intro.duration);
    GameObject* cameraObject = intro->Find("Camera");
    ASSERT_NE(cameraObject, nullptr);
    ASSERT_NE(cameraObject->GetComponent<engine::Camera>(), nullptr);

    std::vector<std::string> markers;
    // The handler writes to markers, which is declared first and therefore outlives the
    // subscription.
    auto subscription =
        timeline->OnMarker.Subscribe([&markers](std::string_view name) { markers.emplace_back(name); });
    intro->SetActive(true);
    timeline->Play();
    const engine::Transform& camera = cameraObject->GetTransform();
    const engine::Vec3 first = camera.Position();
    float lowest = 1e9f;
    // Runs half a second past the end, so a marker placed at the very end still has a tick in
    // which to be raised.
    for (float t = 0.0f; t < timeline->Duration() + 0.5f; t += 1.0f / 60.0f) {
        runtime.Tick(1.0f / 60.0f);
        CastHit hit;
        // Cast from 200 m above the camera, so the snow is found even if the camera is under it;
        // the height then comes out negative and fails the check.
        if (physics().Raycast(camera.Position() + engine::kVecUp * 200.0f, -engine::kVecUp, 400.0f,
                              1u << track->layers.track, hit)) {
            lowest = std::min(lowest, camera.Position().y - hit.point.y);
        }
    }
    const std::vector<std::string> expected{"Cheer_0", "Cheer_1", "Cheer_2", "Cheer_3", "introEnd"};
    // Comparing the whole list fixes the order as well, and a marker raised twice fails too.
    EXPECT_EQ(markers, expected);
    EXPECT_GT(lowest, 1.5f) << "the camera dipped into the snow";
    EXPECT_GT(glm::distance(first, camera.Position()), 100.0f) << "it flies over the track";
    const engine::Vec3 riders = track->Anchor("SpawnPoint_1")->GetTransform().Position();
    const engine::Vec3 toRiders = riders - camera.Position();
    EXPECT_LT(glm::length(toRiders), 25.0f);
    // 0.95 keeps the riders within about 18 degrees of the middle of the view.
    EXPECT_GT(glm::dot(camera.Forward(), glm::normalize(toRiders)), 0.95f) << "looking at the riders";
    EXPECT_LT(glm::dot(track->Anchor("SpawnPoint_1")->GetTransform().Forward(), camera.Forward()), 0.0f)
        << "from in front of them";
}

// The podium: places for ranks 1 to 3 on solid steps beside the run-out (out of the riders' way), the
// winner's the highest, each with its cup, its time and name texts and its camera point; the podium
// logic holds them, with the closing camera hidden until the end.
TEST_F(TrackBuilderTest, PodiumHasAPlaceForEachRank) {
    GameObject* podium = track->Anchor("EndPodium");
    ASSERT_NE(podium, nullptr);
    const EndPodium* logic = podium->GetComponent<EndPodium>();
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->podiumPlaces.size(), 3u);
    EXPECT_EQ(podium->Find("Place_4"), nullptr) << "a fourth finisher stays where it stopped";
    // Larger than any step's height, so rank 1 passes; after that each place must be lower than
    // the one before.
    float previous = 1e9f;
    for (int rank = 1; rank <= 3; ++rank) {
        SCOPED_TRACE(rank);
        GameObject* place = podium->Find("Place_" + std::to_string(rank));
        ASSERT_NE(place, nullptr);
        GameObject* spawn = place->Find("SpawnPoint");
        ASSERT_NE(spawn, nullptr);
        // Ranks count from 1, unlike an index into podiumPlaces.
        const EndPodium::PodiumPlace* entry = logic->PlaceFor(rank);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->spawnPoint.Get(), &spawn->GetTransform());
        EXPECT_EQ(entry->cameraPov.Get(), &place->Find("CameraPov")->GetTransform());
        EXPECT_EQ(entry->cup.Get(), place->Find("Cup"));
        EXPECT_NE(entry->timeText.Get(), nullptr);
        EXPECT_NE(entry->nameText.Get(), nullptr);
        const engine::Vec3 at = spawn->GetTransform().Position();
        CastHit hit;
        // Starts half a metre above the spawn point so that the ray does not begin inside the
        // step. The steps are on the snow's layer, so the same mask finds them.
        ASSERT_TRUE(physics().Raycast(at + engine::kVecUp * 0.5f, -engine::kVecUp, 2.0f,
                                      1u << track->layers.track, hit));
        EXPECT_EQ(&hit.collider->GetGameObject(), place) << "the rider stands on its step";
        EXPECT_NEAR(hit.point.y, at.y, 0.05f);
        EXPECT_LT(at.y, previous);
        previous = at.y;
        const float along = track->line->Closest(at);
        const TrackFrame frame = track->line->At(along);
        // Further from the centre line than half the width, on either side.
        EXPECT_GT(std::abs(glm::dot(at - frame.position, frame.right)), frame.width * 0.5f)
            << "off the running surface";
        EXPECT_GT(along, TestTrack().finish.at);
        // The rider's camera looks across its rider (seen from above) at the podium's camera point behind.
        const engine::Vec3 camera = entry->cameraPov->Position();
        // Drops the height before normalising, so that the steps' different heights do not count.
        // The vector must not be vertical, or its length would be zero.
        const auto flat = [](engine::Vec3 v) { return glm::normalize(engine::Vec3(v.x, 0.0f, v.z)); };
        // The directions to the rider and to the podium's camera point may differ by about 8
        // degrees at most, which puts the rider in line with that point.
        EXPECT_GT(glm::dot(flat(at - camera), flat(logic->cameraPov->Position() - camera)), 0.99f);
        // Sideways on its board, a rider's body faces its right.
        EXPECT_GT(glm::dot(spawn->GetTransform().Right(), glm::normalize(camera - at)), 0.7f)
            << "the rider faces it";
    }
    ASSERT_NE(logic->endCameraCutscene.Get(), nullptr);
    EXPECT_EQ(logic->endCameraCutscene.Get(), podium->Find("EndCamera"));
    ASSERT_NE(logic->endGameCamera.Get(), nullptr);
    // The closing camera looks at the podium from in front of it.
    const engine::Transform& closing = logic->endGameCamera->GetTransform();
    const engine::Vec3 toPodium = podium->GetTransform().Position() - closing.Position();
    // Within about 26 degrees of the podium's origin.
    EXPECT_GT(glm::dot(closing.Forward(), glm::normalize(toPodium)), 0.9f);
    // The negated vector points from the podium to the camera, so a positive product puts the
    // camera on the side the podium faces.
    EXPECT_GT(glm::dot(podium->GetTransform().Forward(), -toPodium), 0.0f);
}

}  // namespace
}  // namespace game
