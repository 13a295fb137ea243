#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiPart.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle. The anchors (0..1 of
// the parent, min and max) give a reference rectangle; the pivot (0..1 of the
// element) is placed at the anchors' pivot point plus `AnchoredPosition`; the
// size is the anchors' span plus `SizeDelta`. Anchors at one point make a
// fixed-size element there; spread anchors stretch with the parent.
// When drawn, the object's local position (x, y in canvas units) moves the
// element and its children, and its local scale and rotation turn them about
// the pivot: slides, pops and floating entries. Layout rectangles (Rect()) are
// not affected.
class RectTransform : public UiPart {
  public:
    RectTransform() : UiPart(Kind::RectTransform) {}
    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { _anchorMin = v; }
    void SetAnchorMax(glm::vec2 v) { _anchorMax = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetPivot(glm::vec2 v) { _pivot = v; }
    void SetAnchoredPosition(glm::vec2 v) { _anchoredPosition = v; }
    void SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }

    // Edges relative to the anchor rectangle: lower left and upper right.
    glm::vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    glm::vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    // The element's rectangle inside a parent rectangle.
    UiRect Resolve(const UiRect& parent) const;
    // The rectangle found by the last layout pass (canvas units, canvas space).
    const UiRect& Rect() const { return _rect; }
    void SetResolvedRect(const UiRect& rect) { _rect = rect; }

  private:
    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};
    UiRect _rect;
};

}  // namespace engine
