#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/MaterialValues.h"
#include "engine/render/Mesh.h"

namespace engine {

// One level of detail: used while the camera is at most `maxDistance` away
// from the object's bounds.
struct MeshLod {
    const Mesh* mesh = nullptr;
    float maxDistance = 0.0f;
};

// One object to draw this frame: plain pointers into meshes and materials that
// outlive the frame, a model matrix and the object's layer (0..31). With LODs,
// the first level whose distance covers the camera wins and the object is not
// drawn beyond the last one; without, `mesh` is drawn up to the camera's far
// distance.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const MaterialValues* values = nullptr;  // per-renderer values, may be null
    const std::vector<MeshLod>* lods = nullptr;
    glm::mat4 model{1.0f};
    uint32_t layer = 0;
};

}  // namespace engine
