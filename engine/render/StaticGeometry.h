#pragma once

#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

// One merged piece of static world: a mesh in world space with its bounds and,
// where the chunk has a coarser level, the mesh drawn instead from `farFrom`
// metres on.
struct StaticChunk {
    MeshPtr mesh;
    const Material* material = nullptr;
    MeshPtr farMesh;  // none: `mesh` at every distance
    float farFrom = 0.0f;
};

// Which levels of a chunk a piece of geometry belongs to: props have a near and
// a far version, the ground is the same in both.
enum class StaticDetail { Both, Near, Far };

// Merges static world geometry (track, trees, rocks) into chunked meshes: every
// triangle goes to the square cell (in X and Z) under its centre, per material.
// Four cameras drawing the same world then cost a few dozen draw calls, and
// the chunks' bounds let the renderer cull everything behind or beyond the fog.
// Geometry added for the near or the far level only gives its chunks a far
// level, drawn from `farFrom` metres on (fewer triangles where they are small).
class StaticGeometry {
  public:
    explicit StaticGeometry(float chunkSize = 32.0f, float farFrom = 0.0f);

    void Add(const Mesh& mesh, const glm::mat4& model, const Material* material,
             StaticDetail detail = StaticDetail::Both);
    // A chunk merged before (in world space), its levels kept: merging again in
    // other cells or with other geometry.
    void Add(const StaticChunk& chunk);
    size_t TriangleCount() const { return _triangles; }  // of the near level

    // The merged chunks; the collected geometry is kept until Clear.
    std::vector<StaticChunk> Build() const;
    void Clear();

  private:
    using Key = std::tuple<const Material*, int, int>;
    struct Cell {
        MeshBuilder near;
        MeshBuilder far;
        bool levels = false;  // near and far differ
    };
    float _chunkSize;
    float _farFrom;
    size_t _triangles = 0;
    std::map<Key, Cell> _cells;
};

}  // namespace engine
