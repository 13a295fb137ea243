/*
 * Reads a pool profile from a config file and turns its entries into ObjectPoolData with loaded
 * templates. The two ReadConfig functions fill and check the raw entries; Load then resolves each
 * template path and returns either the complete profile or an error.
 */
#include "game/services/ObjectPoolData.h"

#include "engine/assets/ConfigFile.h"

namespace game {

namespace {
// An entry as written in the file, with the template still a path; Load replaces it by the loaded
// template.
struct PoolEntry {
    std::string templatePath;
    int poolStartSize = 1;
    EmptyPoolHandling emptyPoolHandling = EmptyPoolHandling::expand;
};

struct ProfileFile {
    std::vector<PoolEntry> data;
};

void ReadConfig(engine::ConfigReader& reader, PoolEntry& entry) {
    reader.AllowOnly({"template", "poolStartSize", "emptyPoolHandling"});
    reader.Require("template", entry.templatePath)
        .Read("poolStartSize", entry.poolStartSize)
        .ReadEnum("emptyPoolHandling", entry.emptyPoolHandling,
                  {{"none", EmptyPoolHandling::none},
                   {"recycle", EmptyPoolHandling::recycle},
                   {"expand", EmptyPoolHandling::expand}});
    // Zero is accepted here: an expanding pool may start empty and make its first copy on demand.
    if (entry.poolStartSize < 0 || entry.poolStartSize > 1024) {
        reader.Member("poolStartSize").Fail("expected 0 to 1024");
    }
    // Recycling reuses copies and makes none, so a pool starting with 0 could not hand anything
    // out.
    if (entry.emptyPoolHandling == EmptyPoolHandling::recycle && entry.poolStartSize < 1) {
        reader.Member("poolStartSize").Fail("a recycling pool needs at least one copy");
    }
}

void ReadConfig(engine::ConfigReader& reader, ProfileFile& file) {
    reader.AllowOnly({"data"});
    reader.Require("data", file.data);
}
}  // namespace

const std::string& TemplateName(const engine::Template& objectTemplate) {
    // A static empty string lets the function return a reference even for an invalid template.
    static const std::string none;
    return objectTemplate.IsValid() ? objectTemplate.Root().name : none;
}

engine::AssetResult<ObjectPoolProfile> ObjectPoolProfile::Load(const engine::DataFolder& folder,
                                                               const std::string& path) {
    engine::AssetResult<ProfileFile> file = engine::ConfigFile::Load<ProfileFile>(folder, path);
    if (!file) {
        return engine::AssetError{file.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    ObjectPoolProfile profile;
    // A bad template does not stop the loop, so one load reports all of them. If the third entry
    // fails, its error is filed under "data[2].template".
    for (size_t i = 0; i < file->data.size(); ++i) {
        const PoolEntry& entry = file->data[i];
        engine::AssetResult<engine::Template> objectTemplate =
            engine::Template::Load(folder, entry.templatePath);
        if (!objectTemplate) {
            errors.Add("data[" + std::to_string(i) + "].template", objectTemplate.Error());
            continue;
        }
        profile.data.push_back({*objectTemplate, entry.poolStartSize, entry.emptyPoolHandling});
    }
    // One failed template discards the whole profile, so callers do not get a partly filled one.
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    return profile;
}

}  // namespace game
