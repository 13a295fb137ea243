#pragma once

#include <functional>
#include <optional>

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

// RGBA pixels kept on the CPU (sprites, glyph atlases). The GL backend uploads
// them on first use and again whenever the revision changes, as it does meshes.
class Texture {
  public:
    explicit Texture(Image image = {});
    // A picture of a known size whose pixels are made the first time they are read: a run
    // that never draws it (headless) never decodes it. A failed decode reads as a clear
    // picture of that size.
    Texture(int width, int height, std::function<std::optional<Image>()> decode);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t Id() const { return _id; }
    uint64_t Revision() const { return _revision; }
    int Width() const { return _decode ? _width : _image.width; }
    int Height() const { return _decode ? _height : _image.height; }
    const Image& Pixels() const;

    void SetPixels(Image image);
    // Writable pixels; call Touch() after changing them.
    Image& MutablePixels();
    void Touch() { ++_revision; }

    // Textures destroyed since the last call (the backend frees them).
    static std::vector<uint64_t> TakeReleasedIds();

  private:
    void Decode() const;

    uint64_t _id;
    uint64_t _revision = 1;
    mutable Image _image;
    mutable std::function<std::optional<Image>()> _decode;  // until the pixels are first read
    int _width = 0;
    int _height = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
