/*
 * Loads PNG files as shared textures, keyed by resolved path. A hit is returned without looking at
 * the disk, so a changed file is seen only after Clear. Failures are not stored and are tried
 * again on the next call.
 */
#include "engine/ui/SpriteCache.h"

#include "engine/render/PngFile.h"

namespace engine {

SpriteCache& SpriteCache::Shared() {
    static SpriteCache cache;
    return cache;
}

AssetResult<TexturePtr> SpriteCache::Load(const DataFolder& folder, std::string_view path) {
    auto resolved = folder.Resolve(path);
    if (!resolved) {
        return AssetError{resolved.Error()};
    }
    const std::string key = resolved->string();
    if (auto it = _textures.find(key); it != _textures.end()) {
        return it->second;
    }
    if (!folder.Exists(path)) {
        return AssetError{DataFolder::DisplayName(path) + ": no such file"};
    }
    std::optional<Image> image = PngFile::Read(key);
    if (!image || image->IsEmpty()) {
        return AssetError{DataFolder::DisplayName(path) + ": not a PNG image that can be read"};
    }
    auto texture = std::make_shared<Texture>(std::move(*image));
    // The cache holds its own reference, so clearing it leaves textures still held by callers
    // alive.
    _textures.emplace(key, texture);
    return texture;
}

}  // namespace engine
