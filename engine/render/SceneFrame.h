#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {

class Scene;
class SceneManager;

// Builds a frame from scenes: every enabled camera (in registration order;
// the renderer orders them by depth), every drawable's items, the first
// enabled light and the active scene's fog (SceneRenderSettings). UI overlays are
// added by the caller.
class SceneFrame {
  public:
    // The persistent scene, then the active one.
    static RenderFrame Build(const SceneManager& scenes);
    // One scene alone (tests, tools).
    static RenderFrame Build(const Scene& scene);

  private:
    // Answers whether the scene had a light (then the frame has its lighting).
    static bool Collect(const Scene& scene, RenderFrame& frame, bool takeLight);
};

}  // namespace engine
