#pragma once

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"
#include "engine/render/SceneLighting.h"

namespace engine {

// One frame's worth of drawing: every camera sees the same draw list, each
// through its own layer mask.
struct RenderFrame {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    FogSettings fog;
    SceneLighting lighting;
};

}  // namespace engine
