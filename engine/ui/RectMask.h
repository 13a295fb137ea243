#pragma once

#include "engine/ui/UiPart.h"

namespace engine {

// Cuts what its object's descendants draw to its rectangle (and to any mask
// above it): scrolling lists and carousels. The rectangle is taken as drawn
// (scaled and moved with its object), as an axis-aligned box.
class RectMask : public UiPart {
  public:
    RectMask() : UiPart(Kind::RectMask) {}
};

}  // namespace engine
