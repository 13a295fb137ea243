#pragma once

#include <map>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

// One merged piece of static world: a mesh in world space with its bounds.
struct StaticChunk {
    MeshPtr mesh;
    const Material* material = nullptr;
};

// Merges static world geometry (track, trees, rocks) into chunked meshes: every
// triangle goes to the square cell (in X and Z) under its centre, per material.
// Four cameras drawing the same world then cost a few dozen draw calls, and
// the chunks' bounds let the renderer cull everything behind or beyond the fog.
class StaticGeometry {
  public:
    explicit StaticGeometry(float chunkSize = 32.0f);

    void Add(const Mesh& mesh, const glm::mat4& model, const Material* material);
    size_t TriangleCount() const { return _triangles; }

    // The merged chunks; the collected geometry is kept until Clear.
    std::vector<StaticChunk> Build() const;
    void Clear();

  private:
    using Key = std::tuple<const Material*, int, int>;
    float _chunkSize;
    size_t _triangles = 0;
    std::map<Key, MeshBuilder> _cells;
};

}  // namespace engine
