#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/Template.h"

namespace game {

// What a pool does when it has no free copy: nothing (answers none), reuse the
// copy taken longest ago, or make another copy.
enum class EmptyPoolHandling : int { none = 0, recycle = 1, expand = 2 };

// One pool of a profile: the template copied, copies made up front, the handling.
struct ObjectPoolData {
    engine::Template objectTemplate;
    int poolStartSize = 1;
    EmptyPoolHandling emptyPoolHandling = EmptyPoolHandling::expand;
};

// The pools a scene prepares, read from a data file:
//   {"data": [{"template": "Templates/Fx/bounce.json", "poolStartSize": 4,
//              "emptyPoolHandling": "recycle"}]}
struct ObjectPoolProfile {
    std::vector<ObjectPoolData> data;

    // Loads the profile and every template it names; any problem fails the load,
    // naming the file and the field.
    static engine::AssetResult<ObjectPoolProfile> Load(const engine::DataFolder& folder,
                                                       const std::string& path);
};

// The name that identifies a template's pool (and every copy of it).
const std::string& TemplateName(const engine::Template& objectTemplate);

}  // namespace game
