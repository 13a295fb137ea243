#pragma once

#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialValues.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

// Draws a mesh with a material at its object's place, on its object's layer.
// Per-renderer values (a ghost's "_Alpha", a tint) override the shared
// material's without copying it. A mesh that is rewritten every frame (a
// trail) is drawn as it stands when the frame is built.
class MeshRenderer : public SceneDrawable {
  public:
    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material) { _material = std::move(material); }
    MaterialValues& Values() { return _values; }
    const MaterialValues& Values() const { return _values; }

    // Levels of detail, nearest first: mesh drawn up to `maxDistance`; beyond
    // the last level nothing is drawn. Replaces the plain mesh while set.
    void SetLods(std::vector<std::pair<MeshPtr, float>> levels);

    void AddDrawItems(RenderFrame& frame) const override;

  private:
    MeshPtr _mesh;
    MaterialPtr _material;
    MaterialValues _values;
    std::vector<MeshPtr> _lodMeshes;
    std::vector<MeshLod> _lods;
};

}  // namespace engine
