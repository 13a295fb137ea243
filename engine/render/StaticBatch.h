#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/SceneDrawable.h"
#include "engine/render/StaticGeometry.h"

namespace engine {

// Draws merged static chunks (StaticGeometry) through its object's transform,
// on its object's layer: the whole still world in a few dozen draw calls, each
// chunk with a far level switching to it at its distance.
class StaticBatch : public SceneDrawable {
  public:
    // The materials the chunks point to are kept alive with them.
    void SetChunks(std::vector<StaticChunk> chunks, std::vector<MaterialPtr> materials);
    const std::vector<StaticChunk>& Chunks() const { return _chunks; }

    void AddDrawItems(RenderFrame& frame) const override;

  private:
    std::vector<StaticChunk> _chunks;
    std::vector<std::vector<MeshLod>> _lods;  // per chunk; empty without a far level
    std::vector<MaterialPtr> _materials;
};

}  // namespace engine
