/*
 * Checks the geometry that MeshBuilder, Mesh and StaticGeometry produce. A builder collects
 * primitives or whole meshes under its current transform, and Build turns them into a mesh whose
 * triangle count, bounds, colours and winding are tested. StaticGeometry takes such meshes with a
 * placement and a material and sorts their triangles into grid cells, giving one chunk per cell
 * and material with an optional far level.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/StaticGeometry.h"

namespace engine {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    size_t triangles;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Every triangle of a closed convex primitive faces away from its centre and
// carries that face's normal: wrong winding shows as holes with back-face
// culling, wrong normals as black faces in the sun.
void ExpectOutwardFaces(const Mesh& mesh, const glm::vec3& center) {
    const auto& p = mesh.Positions();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
        // With counter-clockwise corners the cross product points out of the front face. Only the
        // sign of the dot products counts, and a triangle without area gives zero and fails.
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid - center), 0.0f) << "triangle " << i / 3 << " winds inward";
        // Only the first corner's normal is looked at. On rounded shapes it need not equal the
        // face normal, just lie on the same side.
        ASSERT_GT(glm::dot(face, mesh.Normals()[idx[i]]), 0.0f) << "normal of triangle " << i / 3;
    }
}

TEST(MeshBuilderTest, PrimitivesHaveExpectedShapeAndOutwardFaces) {
    const glm::vec4 red(1, 0, 0, 1);
    const std::vector<PrimitiveCase> cases = {
        {"box",
         [&](MeshBuilder& b) {
             b.AddBox({1, 2, 3}, {2, 4, 6}, red);
         },
         12,
         {0, 0, 0},
         {2, 4, 6}},
        {"cylinder",
         [&](MeshBuilder& b) {
             // Eight segments make 16 side triangles and 8 for each cap, 32 in all.
             b.AddCylinder({1, 2, 3}, 1.0f, 2.0f, 8, red);
         },
         32,
         {0, 1, 2},
         {2, 3, 4}},
        {"cone",
         [&](MeshBuilder& b) {
             // The position is the middle of the base, so y runs from 1 to 3. Two of the six
             // corners lie along z and none along x, so x reaches only 1 + sin(60) = 1.866.
             b.AddCone({1, 1, 3}, 1.0f, 2.0f, 6, red);
         },
         12,
         {0.134f, 1, 2},
         {1.866f, 3, 4}},
        {"sphere",
         [&](MeshBuilder& b) {
             // The bands at the poles have 8 triangles each and the two between them 16 each: 8 +
             // 16 + 16 + 8 = 48.
             b.AddSphere({1, 2, 3}, 1.0f, 8, 4, red);
         },
         48,
         {0, 1, 2},
         {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder builder;
        c.add(builder);
        const MeshPtr mesh = builder.Build();
        EXPECT_EQ(mesh->TriangleCount(), c.triangles);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->Bounds().min[axis], c.boundsMin[axis], 1e-3f);
            EXPECT_NEAR(mesh->Bounds().max[axis], c.boundsMax[axis], 1e-3f);
        }
        for (const auto& color : mesh->Colors()) {
            EXPECT_EQ(color, red);
        }
        // The reference point must lie inside the shape. The bounds give x and z; the height is 2,
        // or 1.5 for the cone, a quarter of the way up from its base at 1. The std::string makes
        // this compare the text, not the pointers.
        ExpectOutwardFaces(*mesh, mesh->Bounds().Center() * glm::vec3(1, 0, 1) +
                                      glm::vec3(0, c.name == std::string("cone") ? 1.5f : 2.0f, 0));
    }
}

TEST(MeshBuilderTest, PlaneAndDiscFaceUp) {
    MeshBuilder builder;
    builder.AddPlane({0, 0, 0}, {4, 2}, glm::vec4(1), 4, 2);
    builder.AddDisc({0, 1, 0}, 1.0f, 12, glm::vec4(1));
    const MeshPtr mesh = builder.Build();
    EXPECT_EQ(mesh->TriangleCount(), 4u * 2u * 2u + 12u);
    const auto& p = mesh->Positions();
    const auto& idx = mesh->Indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        // Flat shapes have no inside to measure from, so the sign of the face's y is tested
        // instead.
        EXPECT_GT(glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]).y, 0.0f);
    }
}

TEST(MeshBuilderTest, TransformPlacesPartsAndMirroringKeepsFacesOutward) {
    MeshBuilder builder;
    // A scale of -1 on one axis reverses the winding, so the faces would point inward unless the
    // builder reorders the corners.
    builder.SetTransform(glm::scale(glm::translate(glm::mat4(1), {10, 0, 0}), {-1, 1, 1}));
    builder.AddBox({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
    const MeshPtr mesh = builder.Build();
    EXPECT_NEAR(mesh->Bounds().Center().x, 10.0f, 1e-5f);
    ExpectOutwardFaces(*mesh, {10, 0, 0});
}

TEST(MeshBuilderTest, AppendMergesMeshesThroughTheTransform) {
    MeshBuilder part;
    part.AddBox({0, 0, 0}, {1, 1, 1}, glm::vec4(0, 1, 0, 1));
    const MeshPtr box = part.Build();
    MeshBuilder merged;
    for (int i = 0; i < 3; ++i) {
        merged.SetTransform(glm::translate(glm::mat4(1), {static_cast<float>(i) * 5.0f, 0, 0}));
        merged.Append(*box);
    }
    const MeshPtr mesh = merged.Build();
    EXPECT_EQ(mesh->TriangleCount(), 36u);
    EXPECT_NEAR(mesh->Bounds().max.x, 10.5f, 1e-5f);
    EXPECT_EQ(mesh->Colors().back(), glm::vec4(0, 1, 0, 1));
}

TEST(MeshTest, InvalidIndicesAreDroppedWithTheirTriangle) {
    Mesh mesh;
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Index 7 is past the three vertices, so its whole triangle goes, and the last 2 belongs to no
    // complete triangle.
    mesh.SetIndices({0, 1, 2, 0, 1, 7, 2});
    EXPECT_EQ(mesh.ValidIndices(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshTest, RevisionChangesOnEveryWriteAndExplicitBoundsStay) {
    Mesh mesh;
    const uint64_t first = mesh.Revision();
    mesh.SetPositions({{0, 0, 0}, {1, 1, 1}});
    EXPECT_GT(mesh.Revision(), first);
    mesh.SetBounds(Aabb::FromCenterSize({0, 0, 0}, glm::vec3(10000.0f)));
    // Recomputed bounds would shrink to the point at 5; the explicit ones, reaching half of 10000,
    // must survive.
    mesh.SetPositions({{5, 5, 5}});
    EXPECT_EQ(mesh.Bounds().max, glm::vec3(5000.0f));
}

TEST(StaticGeometryTest, TrianglesGoToTheChunkUnderThemPerMaterial) {
    MeshBuilder b;
    b.AddBox({0, 0, 0}, {1, 1, 1}, glm::vec4(1));
    const MeshPtr box = b.Build();
    const Material snow;
    const Material rock;
    StaticGeometry world(10.0f);
    // The boxes at 1 and 5 share the first cell of 10 units and the one at 15 falls in the second.
    // The rock box, also in the first cell, gets a chunk of its own, which makes three.
    for (float x : {1.0f, 5.0f, 15.0f}) {
        world.Add(*box, glm::translate(glm::mat4(1), {x, 0, 2}), &snow);
    }
    world.Add(*box, glm::scale(glm::translate(glm::mat4(1), {3, 0, 3}), {-1, 1, 1}), &rock);
    const auto chunks = world.Build();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(world.TriangleCount(), 48u);
    size_t snowTriangles = 0;
    for (const auto& chunk : chunks) {
        const Aabb& bounds = chunk.mesh->Bounds();
        EXPECT_EQ(std::floor(bounds.Center().x / 10.0f), std::floor(bounds.min.x / 10.0f + 0.05f));
        snowTriangles += chunk.material == &snow ? chunk.mesh->TriangleCount() : 0;
        // The outward check needs a single convex shape, which the rock chunk is; the first snow
        // chunk holds two boxes.
        if (chunk.material == &rock) {
            ExpectOutwardFaces(*chunk.mesh, {3, 0, 3});  // mirrored placement keeps its faces outward
        }
    }
    EXPECT_EQ(snowTriangles, 36u);
}

// Props with a near and a far shape give their chunk a far level from the given
// distance; the ground alone does not.
TEST(StaticGeometryTest, NearAndFarShapesMakeAFarLevel) {
    MeshBuilder near;
    near.AddSphere({0, 0, 0}, 1.0f, 8, 6, glm::vec4(1));
    MeshBuilder far;
    far.AddBox({0, 0, 0}, {2, 2, 2}, glm::vec4(1));
    MeshBuilder ground;
    ground.AddPlane({0, 0, 0}, {8, 8}, glm::vec4(1));
    const size_t nearTriangles = near.TriangleCount();
    const size_t farTriangles = far.TriangleCount();
    const size_t groundTriangles = ground.TriangleCount();
    const Material material;
    StaticGeometry world(10.0f, 40.0f);
    world.Add(*ground.Build(), glm::translate(glm::mat4(1), {5, 0, 5}), &material);
    // The second ground needs the same triangles as the first, so Build must leave the builder
    // filled.
    world.Add(*ground.Build(), glm::translate(glm::mat4(1), {25, 0, 5}), &material);
    const glm::mat4 prop = glm::translate(glm::mat4(1), {5, 1, 5});
    world.Add(*near.Build(), prop, &material, StaticDetail::Near);
    world.Add(*far.Build(), prop, &material, StaticDetail::Far);
    const std::vector<StaticChunk> chunks = world.Build();
    ASSERT_EQ(chunks.size(), 2u);
    const StaticChunk& withProp = chunks[0].farMesh ? chunks[0] : chunks[1];
    const StaticChunk& groundOnly = chunks[0].farMesh ? chunks[1] : chunks[0];
    EXPECT_EQ(groundOnly.farMesh, nullptr);
    ASSERT_NE(withProp.farMesh, nullptr);
    EXPECT_EQ(withProp.mesh->TriangleCount(), groundTriangles + nearTriangles);
    EXPECT_EQ(withProp.farMesh->TriangleCount(), groundTriangles + farTriangles);
    // The ground starts at 1 in x and z, and both prop shapes rest on y = 0, so the two levels
    // share their lower corner.
    EXPECT_EQ(withProp.mesh->Bounds().min, withProp.farMesh->Bounds().min);
    // The far level is not part of this total.
    EXPECT_EQ(world.TriangleCount(), 2 * groundTriangles + nearTriangles);

    // Merged again in bigger cells, the chunks keep their levels: the ground-only
    // chunk joins both levels of the other.
    StaticGeometry bigger(100.0f, 60.0f);
    for (const StaticChunk& chunk : chunks) {
        bigger.Add(chunk);
    }
    const std::vector<StaticChunk> merged = bigger.Build();
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_NE(merged[0].farMesh, nullptr);
    // The distance comes from the new grid, not from the 40 of the chunks added to it.
    EXPECT_EQ(merged[0].farFrom, 60.0f);
    EXPECT_EQ(merged[0].mesh->TriangleCount(), 2 * groundTriangles + nearTriangles);
    EXPECT_EQ(merged[0].farMesh->TriangleCount(), 2 * groundTriangles + farTriangles);
}

}  // namespace
}  // namespace engine
