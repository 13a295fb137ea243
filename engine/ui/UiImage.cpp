/*
 * Builds an image's shape in unit coordinates and maps the same points both to the rectangle and
 * to the texture, so a partial fill uncovers part of the sprite without squeezing it. Populate
 * sends a radial fill to UiGeometry as triangles and anything else as one quad.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiGeometry.h"

namespace engine {

void UiImage::SetFillAmount(float amount) {
    // The finite test comes first because clamp would let NaN through. Infinity also becomes 0,
    // not 1.
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

glm::vec2 UiImage::UvAt(glm::vec2 unit) const {
    // v runs downwards while unit.y runs upwards, so with the default uv the lower left (0, 0)
    // maps to (0, 1).
    return {_uv.x + (_uv.z - _uv.x) * unit.x, _uv.w + (_uv.y - _uv.w) * unit.y};
}

void UiImage::Populate(UiGeometry& out, const UiRect& rect, float /*pixelsPerUnit*/) {
    const Texture* texture = _texture.get();
    if (_fillMethod == FillMethod::Radial360) {
        const std::vector<glm::vec2> unit = RadialFill(_fillAmount, _clockwise);
        std::vector<glm::vec2> points;
        std::vector<glm::vec2> uvs;
        points.reserve(unit.size());
        uvs.reserve(unit.size());
        for (const glm::vec2& u : unit) {
            points.push_back(rect.PointAt(u));
            uvs.push_back(UvAt(u));
        }
        out.AddTriangles(points, uvs, GetColor(), texture);
        return;
    }
    FillBox box;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        // An empty fill would only add a quad without area.
        if (_fillAmount <= 0.0f) {
            return;
        }
        box = LinearFill(_fillAmount,
                         _fillMethod == FillMethod::Horizontal ? FillAxis::Horizontal : FillAxis::Vertical,
                         _fromEnd);
    }
    const glm::vec2 unit[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
    const glm::vec2 corners[4] = {rect.PointAt(unit[0]), rect.PointAt(unit[1]), rect.PointAt(unit[2]),
                                  rect.PointAt(unit[3])};
    const glm::vec2 uvs[4] = {UvAt(unit[0]), UvAt(unit[1]), UvAt(unit[2]), UvAt(unit[3])};
    out.AddQuad(corners, uvs, GetColor(), texture);
}

void UiImage::Describe(UiDrawnElement& element) const {
    element.kind = UiDrawnElement::Kind::Image;
    // Without a fill method the stored amount has no effect on the drawing, so the image reports
    // itself full.
    element.fill = _fillMethod == FillMethod::None ? 1.0f : _fillAmount;
}

}  // namespace engine
