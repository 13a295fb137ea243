#include "engine/render/StaticBatch.h"

#include "engine/core/GameObject.h"

namespace engine {

void StaticBatch::SetChunks(std::vector<StaticChunk> chunks, std::vector<MaterialPtr> materials) {
    _chunks = std::move(chunks);
    _materials = std::move(materials);
}

void StaticBatch::AddDrawItems(RenderFrame& frame) const {
    const glm::mat4 model = GetTransform().LocalToWorldMatrix();
    const auto layer = static_cast<uint32_t>(GetGameObject().Layer());
    for (const StaticChunk& chunk : _chunks) {
        if (chunk.mesh && chunk.material) {
            DrawItem item;
            item.mesh = chunk.mesh.get();
            item.material = chunk.material;
            item.model = model;
            item.layer = layer;
            frame.items.push_back(item);
        }
    }
}

}  // namespace engine
