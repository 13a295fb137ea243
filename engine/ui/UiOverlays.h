#pragma once

#include <span>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

class Canvas;
class Scene;
class SceneManager;

// Turns canvases into the frame's UI draw lists: one list per screen canvas
// (in sort order, drawn on top of every camera in the canvas's rectangle) and,
// per camera, one list of the world canvases on the layers that camera draws
// (far to near, drawn right after that camera through its depth).
class UiOverlays {
  public:
    static void Add(std::span<Canvas* const> canvases, RenderFrame& frame, glm::ivec2 targetSize);
    // Every active, enabled canvas of the scene.
    static void AddScene(const Scene& scene, RenderFrame& frame, glm::ivec2 targetSize);
    // Every active, enabled canvas of every live scene, the screen canvases of all
    // of them in one sort order (a canvas that survives scene loads, drawn over the
    // loaded scene's by its sort order, stays over them).
    static void AddScenes(const SceneManager& scenes, RenderFrame& frame, glm::ivec2 targetSize);
};

}  // namespace engine
