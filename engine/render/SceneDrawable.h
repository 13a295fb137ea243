#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// A component that puts draw items into the frame while it is enabled and its
// object is active (mesh renderers, static batches, particle emitters). The
// items it adds point into data it owns; they are used before the next frame.
class SceneDrawable : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void AddDrawItems(RenderFrame& frame) const = 0;
};

}  // namespace engine
