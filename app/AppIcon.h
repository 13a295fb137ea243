#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace app {

// The game's application icon (the menu entry's, installed into the hicolor
// theme): a rider drawn offscreen by the thumbnails tool at c_masterSize, then
// made smaller for each of c_sizes, with rounded corners.
class AppIcon {
  public:
    static constexpr int c_masterSize = 1024;
    static const std::vector<int>& Sizes();
    // "Icons/App/splitslope_48.png": where the tool writes a size, in the data folder.
    static std::string FileName(int size);
    // The master picture made `size` pixels square: each pixel the average of the
    // master's pixels it covers (in linear light), outside the rounded corners clear.
    static engine::Image Scaled(const engine::Image& master, int size);
};

}  // namespace app
