/*
 * Gives each texture a process-wide id under a mutex and queues that id on destruction, so whoever
 * drains the queue can release what it keyed by it.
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

Texture::~Texture() {
    std::lock_guard lock(g_textureMutex);
    g_releasedTextureIds.push_back(_id);
}

void Texture::SetPixels(Image image) {
    _image = std::move(image);
    Touch();
}

std::vector<uint64_t> Texture::TakeReleasedIds() {
    std::lock_guard lock(g_textureMutex);
    std::vector<uint64_t> ids;
    // The swap empties the shared queue, so each id is handed out once.
    ids.swap(g_releasedTextureIds);
    return ids;
}

}  // namespace engine
