#pragma once

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawItem.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One frame's worth of drawing: every camera sees the same draw list, each
// through its own layer mask.
struct RenderFrame {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    FogSettings fog;
    SceneLighting lighting;
    std::vector<PointLamp> lamps;  // the active scene's
    // Canvases, drawn after the camera they name or on top of everything.
    std::vector<UiDrawList> overlays;
};

}  // namespace engine
