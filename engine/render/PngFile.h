#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/render/Image.h"

namespace engine {

// PNG files through libpng. Failures are logged and reported, never thrown.
class PngFile {
  public:
    static bool Write(const std::string& path, const Image& image);
    static std::optional<Image> Read(const std::string& path);
    // The picture's width and height from its header alone (nothing decoded).
    static std::optional<std::pair<int, int>> ReadSize(const std::string& path);
};

}  // namespace engine
