#pragma once

#include <vector>

namespace engine {

class Canvas;
class Scene;

// The canvases that are active and enabled, in every scene: a canvas joins in
// OnEnable and leaves in OnDisable, so drawing a frame needs no search through
// every object of the scenes. It asks each canvas for its scene when asked, so
// a canvas whose object moved to another scene is found there.
class CanvasRegistry {
  public:
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
    // The scene's active and enabled canvases in hierarchy order: depth first
    // through the scene's root objects, an object before its descendants, an
    // object's canvases in component order (as Scene::FindComponents lists them).
    static std::vector<Canvas*> InScene(const Scene& scene);
};

}  // namespace engine
