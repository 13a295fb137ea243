/*
 * Maintains a material's keyword list without duplicates and keeps the cached dither flag in step
 * with it.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(ShaderKind kind, std::string name) : _kind(kind), _name(std::move(name)) {}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
    }
    // Looked up afresh, so enabling some other keyword leaves the flag as it was.
    _dither = IsKeywordEnabled(MaterialNames::DitherOn);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, keyword);
    _dither = IsKeywordEnabled(MaterialNames::DitherOn);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine
