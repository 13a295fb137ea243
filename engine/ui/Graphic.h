#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiGeometry;

// Something a canvas draws in its object's rectangle: an image or a text. It
// draws while enabled and its object is active; its colour's opacity is
// multiplied by the opacity groups above it.
class Graphic : public UiPart {
  public:
    Graphic() : UiPart(Kind::Graphic) {}
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }

    // Adds the triangles for `rect` (canvas units); `pixelsPerUnit` is the
    // canvas scale (text is rasterised at that resolution).
    virtual void Populate(UiGeometry& out, const UiRect& rect, float pixelsPerUnit) = 0;
    // What it shows, for the draw list's element records.
    virtual void Describe(UiDrawnElement& element) const = 0;

  private:
    Color _color = Color::White();
};

}  // namespace engine
