#pragma once

#include <cstdint>

namespace engine {

// What the last frame cost: draw calls and triangles submitted after culling,
// and how many objects were culled, summed over every camera.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    uint64_t triangles = 0;
    int culled = 0;
    int uiDrawCalls = 0;  // UI batches, also counted in drawCalls
};

}  // namespace engine
