/*
 * Turns stored chunks into draw items. SetChunks prepares a level list for each chunk with a far
 * mesh, and AddDrawItems emits one item per chunk, all with the object's matrix and layer. Items
 * point into _chunks and _lods, so SetChunks must not run between collecting a frame and rendering
 * it.
 */
#include "engine/render/StaticBatch.h"

#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

void StaticBatch::SetChunks(std::vector<StaticChunk> chunks, std::vector<MaterialPtr> materials) {
    _chunks = std::move(chunks);
    _materials = std::move(materials);
    _lods.assign(_chunks.size(), {});
    for (size_t i = 0; i < _chunks.size(); ++i) {
        if (_chunks[i].farMesh) {
            // With farFrom 60, the near mesh is drawn up to and including 60 and the far mesh at
            // any distance beyond.
            _lods[i] = {{_chunks[i].mesh.get(), _chunks[i].farFrom},
                        {_chunks[i].farMesh.get(), std::numeric_limits<float>::max()}};
        }
    }
}

void StaticBatch::AddDrawItems(RenderFrame& frame) const {
    const glm::mat4 model = GetTransform().LocalToWorldMatrix();
    const auto layer = static_cast<uint32_t>(GetGameObject().Layer());
    for (size_t i = 0; i < _chunks.size(); ++i) {
        const StaticChunk& chunk = _chunks[i];
        if (chunk.mesh && chunk.material) {
            DrawItem item;
            item.mesh = chunk.mesh.get();
            item.lods = _lods[i].empty() ? nullptr : &_lods[i];
            item.material = chunk.material;
            item.model = model;
            item.layer = layer;
            frame.items.push_back(item);
        }
    }
}

}  // namespace engine
