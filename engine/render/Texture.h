#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

// RGBA pixels kept on the CPU (sprites, glyph atlases). The GL backend uploads
// them on first use and again whenever the revision changes, as it does meshes.
class Texture {
  public:
    explicit Texture(Image image = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t Id() const { return _id; }
    uint64_t Revision() const { return _revision; }
    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    const Image& Pixels() const { return _image; }

    void SetPixels(Image image);
    // Writable pixels; call Touch() after changing them.
    Image& MutablePixels() { return _image; }
    void Touch() { ++_revision; }

    // Textures destroyed since the last call (the backend frees them).
    static std::vector<uint64_t> TakeReleasedIds();

  private:
    uint64_t _id;
    uint64_t _revision = 1;
    Image _image;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
