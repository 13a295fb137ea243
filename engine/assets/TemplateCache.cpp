/*
 * Looks in the map first and loads on a miss; keys match by exact text, so two spellings of one
 * path are kept separately.
 */
#include "engine/assets/TemplateCache.h"

namespace engine {

AssetResult<Template> TemplateCache::Get(std::string_view path) {
    if (auto found = _templates.find(path); found != _templates.end()) {
        return found->second;
    }
    AssetResult<Template> loaded = Template::Load(_folder, path, _names);
    if (loaded) {
        _templates.emplace(std::string(path), *loaded);
    }
    return loaded;
}

}  // namespace engine
