#pragma once

#include <glm/glm.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A rectangle of solid colour, or a texture (a sprite: a part of it given by
// its uv rectangle) tinted with the colour, optionally partly filled:
// horizontally, vertically, or radially (360 degrees from the top).
class UiImage : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    // The texture must outlive the image's use of it; none draws solid colour.
    void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
    const TexturePtr& GetTexture() const { return _texture; }
    // u0, v0 (top), u1, v1 (bottom) of the texture; the whole texture by default.
    void SetUvRect(glm::vec4 uv) { _uv = uv; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool clockwise) { _clockwise = clockwise; }
    // Linear fills: grow from the right (or top) edge instead of the left (bottom).
    bool FillFromEnd() const { return _fromEnd; }
    void SetFillFromEnd(bool fromEnd) { _fromEnd = fromEnd; }

    void Populate(UiGeometry& out, const UiRect& rect, float pixelsPerUnit) override;
    void Describe(UiDrawnElement& element) const override;

  private:
    glm::vec2 UvAt(glm::vec2 unit) const;

    TexturePtr _texture;
    glm::vec4 _uv{0.0f, 0.0f, 1.0f, 1.0f};
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    bool _clockwise = true;
    bool _fromEnd = false;
};

}  // namespace engine
