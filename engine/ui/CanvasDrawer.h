#pragma once

#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

// Walks a canvas's object tree once: resolves each RectTransform in its
// parent's rectangle, multiplies opacity groups down the tree, skips inactive
// objects and disabled graphics, and writes the graphics' triangles (and a
// record of each element) into a draw list.
struct CanvasDrawSettings {
    UiRect root;
    float pixelsPerUnit = 1.0f;
    glm::mat4 clipTransform{1.0f};    // canvas units → clip space, for the batches
    glm::mat4 recordTransform{1.0f};  // canvas units → what element records report
    bool depthTest = false;
};

class CanvasDrawer {
  public:
    // Layout only when `list` is null.
    static void Draw(Canvas& canvas, const CanvasDrawSettings& settings, UiDrawList* list);
};

}  // namespace engine
