/*
 * Turns a PNG path in the data folder into a shared texture kept per resolved path. Failures come
 * back as errors and are not stored, so a later call tries the file again.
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
    // The header now, the pixels when first drawn (never in a run that draws nothing).
    const std::optional<std::pair<int, int>> size = PngFile::ReadSize(key);
    if (!size || size->first <= 0 || size->second <= 0) {
        return AssetError{DataFolder::DisplayName(path) + ": not a PNG image that can be read"};
    }
    // The loader holds its own copy of key, since it can run after this function's local is gone.
    auto texture = std::make_shared<Texture>(size->first, size->second, [key] { return PngFile::Read(key); });
    _textures.emplace(key, texture);
    return texture;
}

}  // namespace engine
