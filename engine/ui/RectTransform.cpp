/*
 * Converts edge offsets into pivot position plus size, and resolves those against a parent
 * rectangle.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    _sizeDelta = offsetMax - offsetMin;
    _anchoredPosition = offsetMin + _sizeDelta * _pivot;
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets(glm::vec2(inset), glm::vec2(-inset));
}

UiRect RectTransform::Resolve(const UiRect& parent) const {
    const glm::vec2 anchorLow = parent.PointAt(_anchorMin);
    const glm::vec2 anchorHigh = parent.PointAt(_anchorMax);
    const glm::vec2 size = anchorHigh - anchorLow + _sizeDelta;
    // On one axis, with parent 0 to 200, anchors 0 and 1, pivot 0.5 and inset 10: size 180, pivot
    // at 100, left edge 10.
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;
    return UiRect{pivotAt - size * _pivot, size};
}

}  // namespace engine
