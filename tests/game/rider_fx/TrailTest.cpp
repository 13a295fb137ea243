#include "game/rider/fx/Trail.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

constexpr engine::Vec3 c_up{0.0f, 1.0f, 0.0f};

struct TrailFixture {
    engine::Runtime runtime;
    Trail* trail = runtime.Scenes().ActiveScene().CreateObject("SnowTrail").AddComponent<Trail>();

    // A strip of marks every `step` metres down +z, as a grounded rider lays it.
    int Ride(int marks, float step = 1.5f, int last = -1, float z0 = 0.0f) {
        for (int i = 0; i < marks; ++i) {
            last = trail->AddSkidMark({0.0f, 0.0f, z0 + step * static_cast<float>(i)}, c_up, 1.0f, last);
        }
        return last;
    }
    const engine::Mesh& Mesh() {
        runtime.Tick(1.0f / 60.0f);
        return *trail->GetMesh();
    }
};

TEST(TrailTest, MarksCloserThanAMetreAddNothing) {
    TrailFixture f;
    const int first = f.trail->AddSkidMark({0, 0, 0}, c_up, 1.0f, -1);
    EXPECT_EQ(f.trail->AddSkidMark({0, 0, 0.9f}, c_up, 1.0f, first), first);
    EXPECT_EQ(f.trail->NextMarkIndex(), 1);
    EXPECT_EQ(f.trail->AddSkidMark({0, 0, 1.1f}, c_up, 1.0f, first), 1);
}

TEST(TrailTest, IntensityIsClampedAndNegativeAddsNoMark) {
    TrailFixture f;
    const int mark = f.trail->AddSkidMark({0, 0, 0}, c_up, 1.4f, -1);
    EXPECT_EQ(f.trail->Mark(mark).Intensity, 255);
    EXPECT_EQ(f.trail->AddSkidMark({0, 0, 5}, c_up, -0.1f, mark), -1);
    EXPECT_EQ(f.trail->NextMarkIndex(), 1);
    const int half = f.trail->AddSkidMark({0, 0, 5}, c_up, 0.5f, mark);
    EXPECT_EQ(f.trail->Mark(half).Intensity, 127);
}

// Quads of the mesh with some area, as (start z, end z) of their long sides.
std::vector<std::pair<float, float>> DrawnQuads(const engine::Mesh& mesh) {
    std::vector<std::pair<float, float>> quads;
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 5 < idx.size(); t += 6) {
        const engine::Vec3 a = p[idx[t]], b = p[idx[t + 1]], c = p[idx[t + 2]];
        if (glm::length(glm::cross(b - a, c - a)) > 1e-6f) {
            quads.emplace_back(p[idx[t]].z, p[idx[t + 1]].z);
        }
    }
    return quads;
}

TEST(TrailTest, StripGrowsOnTheSnowAndBreaksInTheAir) {
    TrailFixture f;
    int last = f.Ride(3);  // marks at z 0, 1.5, 3: two quads
    using Quads = std::vector<std::pair<float, float>>;
    EXPECT_EQ(DrawnQuads(f.Mesh()), (Quads{{0.0f, 1.5f}, {1.5f, 3.0f}}));
    const engine::Mesh& mesh = f.Mesh();
    // The first quad: the strip's start edges across the direction of travel, the
    // board's width apart and lifted off the snow.
    EXPECT_NEAR(glm::distance(mesh.Positions()[4], mesh.Positions()[5]), 0.35f, 1e-5f);
    EXPECT_NEAR(mesh.Positions()[4].y, Trail::GROUND_OFFSET, 1e-6f);
    EXPECT_NEAR(std::abs(mesh.Positions()[4].x), 0.175f, 1e-5f);

    // Airborne: the rider's next mark starts a new strip, nothing bridges the gap.
    last = f.trail->AddSkidMark({0, 0, 10}, c_up, 1.0f, -1);
    EXPECT_EQ(f.trail->Mark(last).LastIndex, -1);
    f.trail->AddSkidMark({0, 0, 11.5f}, c_up, 0.2f, last);
    EXPECT_EQ(DrawnQuads(f.Mesh()), (Quads{{0.0f, 1.5f}, {1.5f, 3.0f}, {10.0f, 11.5f}}));
    // The trail fades along the strip with the intensity of each mark.
    const auto& colors = f.Mesh().Colors();
    EXPECT_NEAR(colors[16].a, 1.0f, 1e-5f);
    EXPECT_NEAR(colors[18].a, 51.0f / 255.0f, 1e-5f);
    // The bounds hold the two strips (not the unused slots at the origin).
    const engine::Aabb& bounds = f.Mesh().Bounds();
    EXPECT_NEAR(bounds.min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.z, 11.5f, 1e-4f);
    EXPECT_NEAR(bounds.Size().x, 0.35f, 1e-4f);
}

// The mesh holds the drawn quads only and its bounds are theirs, so a camera
// looking elsewhere culls the trail; a strip starting in a slot drops the quad
// the slot held from a ring ago.
TEST(TrailTest, MeshAndBoundsHoldTheDrawnQuadsOnly) {
    TrailFixture f;
    EXPECT_TRUE(f.Mesh().Bounds().IsEmpty());
    EXPECT_EQ(f.Mesh().TriangleCount(), 0u);
    f.Ride(Trail::MAX_MARKS, 1.5f, -1, 100.0f);         // z 100 .. 290.5, quads in slots 1..127
    f.trail->AddSkidMark({0, 0, 500}, c_up, 1.0f, -1);  // slot 0: a lone mark, no quad
    f.trail->AddSkidMark({0, 0, 600}, c_up, 1.0f, -1);  // slot 1: its quad 100 -> 101.5 goes
    const engine::Mesh& mesh = f.Mesh();
    EXPECT_EQ(mesh.TriangleCount(), static_cast<std::size_t>(Trail::MAX_MARKS - 2) * 2);
    EXPECT_NEAR(mesh.Bounds().min.z, 101.5f, 1e-4f);
    EXPECT_NEAR(mesh.Bounds().max.z, 100.0f + 1.5f * (Trail::MAX_MARKS - 1), 1e-3f);
    EXPECT_NEAR(mesh.Bounds().Size().x, 0.35f, 1e-4f);
}

TEST(TrailTest, TheRingWrapsAfter128Marks) {
    TrailFixture f;
    const int last = f.Ride(Trail::MAX_MARKS);
    EXPECT_EQ(last, Trail::MAX_MARKS - 1);
    EXPECT_EQ(f.trail->AddSkidMark({0, 0, 500}, c_up, 1.0f, last), 0);
    EXPECT_NEAR(f.trail->Mark(0).Pos.z, 500.0f, 1e-4f);
    EXPECT_EQ(f.trail->Mark(0).LastIndex, Trail::MAX_MARKS - 1);
    // Out-of-range previous marks start a fresh strip instead of reading past the ring.
    EXPECT_EQ(f.trail->Mark(f.trail->AddSkidMark({0, 0, 600}, c_up, 1.0f, 999)).LastIndex, -1);
}

TEST(TrailTest, DrawsWithAMeshRendererOnItsObject) {
    TrailFixture f;
    f.Mesh();
    const auto* renderer = f.trail->GetGameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMesh(), f.trail->GetMesh());
    EXPECT_TRUE(renderer->GetMaterial()->IsDithered());
}

}  // namespace
}  // namespace game
