#pragma once

#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// A rectangle of a texture (or of plain colour) in canvas space, before the
// element matrix: corners lower left, lower right, upper right, upper left.
// Graphics that draw many of them (texts) keep theirs between frames.
struct UiQuad {
    glm::vec2 corners[4];
    glm::vec2 uvs[4];
    Color color;
};

// Writes UI triangles into a draw list for one canvas: every point goes
// through the current element's matrix (canvas-space pivot, rotation, scale)
// and every colour through its opacity. Triangles join the open batch unless
// they need a different texture, so a canvas of rectangles and one font's text
// is a single draw call.
class UiGeometry {
  public:
    UiGeometry(UiDrawList& list, const glm::mat4& batchTransform, bool depthTest);

    void SetElement(const glm::mat4& matrix, float opacity);
    // Canvas-space box outside which nothing is drawn; none: no cut.
    void SetClip(const std::optional<UiRect>& clip) { _clip = clip; }
    float Opacity() const { return _opacity; }
    const glm::mat4& Matrix() const { return _matrix; }

    // Points are canvas-space positions before the element matrix; uv is
    // ignored without a texture.
    void AddTriangles(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, const Color& color,
                      const Texture* texture);
    // Corners lower left, lower right, upper right, upper left.
    void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color,
                 const Texture* texture);
    // Each quad as the two triangles (0, 1, 2) and (0, 2, 3) of its corners.
    void AddQuads(std::span<const UiQuad> quads, const Texture* texture);
    // Quads made ready beforehand, four corners each (as in AddQuad), with
    // canvas-space positions before the element matrix and the element's
    // opacity already in their colours, none of them clear; all lie between
    // `low` and `high`. An unmoved element whose quads are not cut adds them as
    // they are.
    void AddCorners(std::span<const UiVertex> corners, glm::vec2 low, glm::vec2 high, const Texture* texture);

  private:
    UiBatch& BatchFor(const Texture* texture);
    glm::vec2 Place(glm::vec2 point) const;
    bool InsideClip(glm::vec2 point) const;
    // One triangle of placed points, cut to the clip box when there is one.
    void EmitTriangle(UiBatch& batch, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                      const glm::vec4& color, float textured);
    void EmitVertex(glm::vec2 position, glm::vec2 uv, const glm::vec4& color, float textured);
    // Two triangles over four placed corners, cut to the clip box when they leave it.
    void EmitQuad(UiBatch& batch, const glm::vec2 (&placed)[4], const glm::vec2 (&uvs)[4],
                  const glm::vec4& color, float textured);

    UiDrawList& _list;
    glm::mat4 _batchTransform;
    bool _depthTest;
    size_t _firstBatch;
    glm::mat4 _matrix{1.0f};
    bool _identity = true;
    float _opacity = 1.0f;
    std::optional<UiRect> _clip;
};

}  // namespace engine
