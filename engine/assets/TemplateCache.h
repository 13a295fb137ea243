#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/Template.h"

namespace engine {

// Templates by path, each file read and checked once. Failures are not kept, so
// a fixed file is read again on the next request.
class TemplateCache {
  public:
    explicit TemplateCache(const DataFolder& folder, TemplateNames names = {})
        : _folder(folder), _names(names) {}

    AssetResult<Template> Get(std::string_view path);
    bool Contains(std::string_view path) const { return _templates.contains(path); }
    size_t Size() const { return _templates.size(); }
    void Clear() { _templates.clear(); }

  private:
    const DataFolder& _folder;
    TemplateNames _names;
    std::map<std::string, Template, std::less<>> _templates;
};

}  // namespace engine
