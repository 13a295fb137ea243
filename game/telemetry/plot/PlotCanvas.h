#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine {
class Font;
}

namespace game {

// A picture drawn on the CPU for the designers' plots: filled shapes, thick lines
// and text, blended over what is there. Coordinates are pixels from the top left.
class PlotCanvas {
  public:
    using Colour = glm::u8vec4;

    PlotCanvas(int width, int height, Colour background);

    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    const engine::Image& Image() const { return _image; }

    void Blend(int x, int y, Colour colour, float coverage = 1.0f);
    void FillRect(glm::vec2 from, glm::vec2 to, Colour colour);
    // A convex polygon (the corners in order, either way round).
    void FillConvex(const std::vector<glm::vec2>& corners, Colour colour);
    void Disc(glm::vec2 centre, float radius, Colour colour);
    void Ring(glm::vec2 centre, float radius, float thickness, Colour colour);
    void Line(glm::vec2 from, glm::vec2 to, float thickness, Colour colour);
    void Polyline(const std::vector<glm::vec2>& points, float thickness, Colour colour);

    // Text with its baseline's left end at `pen`; answers the width drawn. Without a
    // font nothing is drawn (the picture stays readable by its shapes).
    float Text(engine::Font* font, glm::vec2 pen, std::string_view utf8, int pixelSize, Colour colour);
    static float TextWidth(engine::Font* font, std::string_view utf8, int pixelSize);

  private:
    engine::Image _image;
};

}  // namespace game
