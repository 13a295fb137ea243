/*
 * Sorts triangles into cells by material and position, then builds one chunk per cell. Add moves
 * vertices to world space and feeds the cell's near and far builders; Build turns them into meshes
 * without emptying the cells, so more can be added and built again.
 */
#include "engine/render/StaticGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least 1, because Add divides by the chunk size.
StaticGeometry::StaticGeometry(float chunkSize, float farFrom)
    : _chunkSize(std::max(chunkSize, 1.0f)), _farFrom(farFrom) {}

void StaticGeometry::Add(const Mesh& mesh, const glm::mat4& model, const Material* material,
                         StaticDetail detail) {
    const auto& positions = mesh.Positions();
    const auto indices = mesh.ValidIndices();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. The
    // model matrix must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A negative determinant means the matrix mirrors, which reverses the winding; swapping two
    // corners below restores it.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        glm::vec3 world[3];
        for (int k = 0; k < 3; ++k) {
            world[k] = glm::vec3(model * glm::vec4(positions[indices[t + k]], 1.0f));
        }
        const glm::vec3 centre = (world[0] + world[1] + world[2]) / 3.0f;
        // Floor keeps the cells beside zero the same size: with size 32, x = -5 falls in cell -1
        // and x = 5 in cell 0, where a plain cast would put both in 0.
        const Key key{material, static_cast<int>(std::floor(centre.x / _chunkSize)),
                      static_cast<int>(std::floor(centre.z / _chunkSize))};
        Cell& cell = _cells[key];
        // One triangle meant for a single level is enough to give the whole cell a far mesh.
        // Triangles for both levels go into both builders, so that mesh is complete.
        cell.levels = cell.levels || detail != StaticDetail::Both;
        for (MeshBuilder* level : {&cell.near, &cell.far}) {
            const bool nearLevel = level == &cell.near;
            if ((nearLevel && detail == StaticDetail::Far) || (!nearLevel && detail == StaticDetail::Near)) {
                continue;  // not on this level
            }
            uint32_t out[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = indices[t + k];
                // Missing normals, colours and texture coordinates become up, white and zero.
                const glm::vec3 n =
                    normalMatrix * (i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0));
                const glm::vec4 c = i < mesh.Colors().size() ? mesh.Colors()[i] : glm::vec4(1.0f);
                const glm::vec2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : glm::vec2(0.0f);
                out[k] = level->AddVertex(world[k], n, c, uv);
            }
            if (mirrored) {
                std::swap(out[1], out[2]);
            }
            level->AddTriangle(out[0], out[1], out[2]);
        }
        _triangles += detail == StaticDetail::Far ? 0 : 1;
    }
}

// The vertices are already in world space, hence the identity matrices. Rebuilt chunks take this
// builder's _farFrom.
void StaticGeometry::Add(const StaticChunk& chunk) {
    if (!chunk.mesh) {
        return;
    }
    if (!chunk.farMesh) {
        Add(*chunk.mesh, glm::mat4(1.0f), chunk.material);
        return;
    }
    Add(*chunk.mesh, glm::mat4(1.0f), chunk.material, StaticDetail::Near);
    Add(*chunk.farMesh, glm::mat4(1.0f), chunk.material, StaticDetail::Far);
}

std::vector<StaticChunk> StaticGeometry::Build() const {
    std::vector<StaticChunk> chunks;
    chunks.reserve(_cells.size());
    for (const auto& [key, cell] : _cells) {
        StaticChunk chunk{cell.near.Build(), std::get<0>(key), nullptr, _farFrom};
        // Without separate levels the far builder holds the same triangles as the near one, so no
        // far mesh is made.
        if (cell.levels) {
            chunk.farMesh = cell.far.Build();
            // Both levels cull as one piece (either may even be empty).
            Aabb bounds = chunk.mesh->Bounds();
            bounds.Add(chunk.farMesh->Bounds());
            chunk.mesh->SetBounds(bounds);
            chunk.farMesh->SetBounds(bounds);
        }
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

void StaticGeometry::Clear() {
    _cells.clear();
    _triangles = 0;
}

}  // namespace engine
