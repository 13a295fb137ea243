#pragma once

#include <glm/glm.hpp>

namespace engine {

// How a screen canvas grows with its rectangle: the canvas is laid out at the
// reference resolution and scaled to the rectangle it is bound to (the whole
// screen, or one player's split-screen part).
struct CanvasScaler {
    enum class Match {
        WidthOrHeight = 0,  // blend (in log space) between fitting width and height
        Expand = 1,         // the smaller ratio: the whole reference area stays visible
        Shrink = 2,         // the larger ratio: the reference area fills the rectangle
    };

    glm::vec2 referenceResolution{1280.0f, 720.0f};
    Match match = Match::WidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width .. 1 height

    // Pixels per canvas unit for a rectangle of that many pixels; 0 for an
    // empty rectangle or reference.
    float ScaleFactor(glm::vec2 pixelSize) const;
};

}  // namespace engine
