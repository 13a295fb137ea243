#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/render/Texture.h"

namespace engine {

// PNG images of the data folder as textures, each file loaded once (icons,
// sprites) and its pixels decoded only when first read. Paths are checked by
// the data folder (nothing outside it).
class SpriteCache {
  public:
    // The cache templates load through.
    static SpriteCache& Shared();

    AssetResult<TexturePtr> Load(const DataFolder& folder, std::string_view path);
    void Clear() { _textures.clear(); }

  private:
    std::map<std::string, TexturePtr, std::less<>> _textures;
};

}  // namespace engine
