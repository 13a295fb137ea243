/*
 * Maps type names to makers and uses them to turn a JSON list into mode configurations. Makers
 * must be registered before Load meets their type. Loading is all or nothing: errors are gathered
 * in one object, and a single one makes the result an error instead of a partial list.
 */
#include "game/core/GameModeConfigTypes.h"

#include <map>
#include <set>

#include "engine/assets/ConfigFile.h"

namespace game {

namespace {

// The map is built on first use, so registering during static initialization works whatever order
// the source files are initialized in.
std::map<std::string, GameModeConfigTypes::Maker>& Makers() {
    static std::map<std::string, GameModeConfigTypes::Maker> makers;
    return makers;
}

}  // namespace

void GameModeConfigTypes::Register(const std::string& type, Maker maker) {
    // Registering a type again replaces its maker.
    Makers()[type] = std::move(maker);
}

bool GameModeConfigTypes::IsRegistered(const std::string& type) {
    return Makers().contains(type);
}

engine::AssetResult<std::vector<std::shared_ptr<const GameModeConfig>>> GameModeConfigTypes::Load(
    const engine::DataFolder& data, std::string_view path) {
    engine::AssetResult<nlohmann::json> document = engine::ConfigFile::LoadJson(data, path);
    if (!document) {
        return engine::AssetError{document.Error()};
    }
    engine::ConfigErrors errors{engine::DataFolder::DisplayName(path)};
    engine::ConfigReader root(*document, errors);
    std::vector<std::shared_ptr<const GameModeConfig>> configs;
    std::set<std::string> names;
    if (!root.ExpectObject()) {
        return engine::AssetError{errors.Text()};
    }
    if (!root.Has("gameModeConfigs") || !root.Member("gameModeConfigs").Json().is_array()) {
        root.Member("gameModeConfigs").Fail("expected a list of mode configurations");
        return engine::AssetError{errors.Text()};
    }
    engine::ConfigReader list = root.Member("gameModeConfigs");
    for (size_t i = 0; i < list.Json().size(); ++i) {
        engine::ConfigReader entry = list.Element(i);
        std::string type;
        std::string name;
        entry.Require("type", type).Require("gameModeName", name);
        // The error list is shared by the whole file, so after a first failure later entries only
        // have their type and name read.
        if (!errors.Empty()) {
            continue;
        }
        const auto maker = Makers().find(type);
        if (maker == Makers().end()) {
            entry.Member("type").Fail("unknown mode type \"" + type + "\"");
            continue;
        }
        // Insert reports false for a name already present, which keeps lookups by name
        // unambiguous.
        if (!names.insert(name).second) {
            entry.Member("gameModeName").Fail("mode name used twice");
            continue;
        }
        std::shared_ptr<GameModeConfig> config = maker->second(entry);
        // A maker may return null, and that entry is then left out. The name is set after the
        // maker ran, so it overrides one the maker chose.
        if (config) {
            config->gameModeName = name;
            configs.push_back(std::move(config));
        }
    }
    if (!errors.Empty()) {
        return engine::AssetError{errors.Text()};
    }
    return configs;
}

}  // namespace game
