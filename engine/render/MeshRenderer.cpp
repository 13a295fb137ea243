/*
 * Turns a renderer's mesh or detail levels, material and values into one draw item per frame.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void MeshRenderer::SetLods(std::vector<std::pair<MeshPtr, float>> levels) {
    _lodMeshes.clear();
    _lods.clear();
    for (auto& [mesh, distance] : levels) {
        // The raw pointer must be taken before the move empties the shared one; _lodMeshes then
        // keeps the mesh alive.
        _lods.push_back({mesh.get(), distance});
        _lodMeshes.push_back(std::move(mesh));
    }
}

void MeshRenderer::AddDrawItems(RenderFrame& frame) const {
    if (!_material || (!_mesh && _lods.empty())) {
        return;
    }
    DrawItem item;
    // The item borrows pointers into this renderer, so both must stay unchanged until the frame is
    // drawn.
    item.mesh = _lods.empty() ? _mesh.get() : nullptr;
    item.lods = _lods.empty() ? nullptr : &_lods;
    item.material = _material.get();
    item.values = _values.IsEmpty() ? nullptr : &_values;
    item.model = GetTransform().LocalToWorldMatrix();
    item.layer = static_cast<uint32_t>(GetGameObject().Layer());
    frame.items.push_back(item);
}

}  // namespace engine
