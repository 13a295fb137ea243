#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

// Where a frame's last opaque, untextured quad covering the whole target lies (a menu's
// full-screen panel): in an overlay drawn on top of every camera, over the full target,
// without a depth test. Nothing drawn before it can show, so the renderer starts the frame
// there: no camera passes, no earlier overlays, no earlier triangles of that overlay.
struct UiScreenCover {
    size_t overlay = 0;       // index into the frame's overlays
    size_t batch = 0;         // index into that overlay's batches
    uint32_t firstIndex = 0;  // the covering quad's first index in the overlay's indices

    static std::optional<UiScreenCover> Find(const RenderFrame& frame, glm::ivec2 targetSize);

    // The overlay from the covering quad on (the batches before it dropped, its batch
    // starting at the quad).
    UiDrawList From(const UiDrawList& list) const;
};

}  // namespace engine
