/*
 * Gives each texture a unique id, decodes its pixels on first read and queues the id on
 * destruction for TakeReleasedIds to hand over. One mutex guards the id counter and the queue.
 */
#include "engine/render/Texture.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
uint64_t g_nextTextureId = 1;
std::mutex g_textureMutex;
std::vector<uint64_t> g_releasedTextureIds;
}  // namespace

Texture::Texture(Image image) : _image(std::move(image)) {
    std::lock_guard lock(g_textureMutex);
    _id = g_nextTextureId++;
}

Texture::Texture(int width, int height, std::function<std::optional<Image>()> decode) : Texture(Image{}) {
    _width = width;
    _height = height;
    _decode = std::move(decode);
}

const Image& Texture::Pixels() const {
    Decode();
    return _image;
}

Image& Texture::MutablePixels() {
    Decode();
    return _image;
}

void Texture::Decode() const {
    if (!_decode) {
        return;
    }
    std::optional<Image> image = _decode();
    _decode = nullptr;
    // A picture of another size counts as failed, so Width and Height answer the same before and
    // after decoding.
    _image = image && image->width == _width && image->height == _height ? std::move(*image)
                                                                         : Image(_width, _height);
}

Texture::~Texture() {
    std::lock_guard lock(g_textureMutex);
    g_releasedTextureIds.push_back(_id);
}

void Texture::SetPixels(Image image) {
    // A decoder left pending would overwrite the new pixels on the next read.
    _decode = nullptr;
    _image = std::move(image);
    Touch();
}

std::vector<uint64_t> Texture::TakeReleasedIds() {
    std::lock_guard lock(g_textureMutex);
    std::vector<uint64_t> ids;
    // Swapping empties the queue under the lock, so each id is handed out once.
    ids.swap(g_releasedTextureIds);
    return ids;
}

}  // namespace engine
