/*
 * Builds the table of race-time windows and looks levels up in it. FromJson and FromGameData each
 * fill a fresh table through Add and hand it over whole, or give none with a reason in `error`.
 * Find then serves single lookups by exact name and version text, and ToJson lists the table
 * again. Data-folder files go through ReadJson when they hold JSON, while backup runs are decoded
 * by the game's own ghost class.
 */
#include "online/server/validation/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ghosts/GhostData.h"

namespace online {
namespace {

// The backup run file of a track's starting place, as the game names it.
std::string BackupRunFile(const std::string& mapName, int version, int place) {
    // Spaces are dropped from the name only: \"Big Hill\", version 1, place 0 gives
    // Replays/BigHill-1-6-0.replay when the ghost format is 6.
    std::string name = mapName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return "Replays/" + name + "-" + std::to_string(version) + "-" +
           std::to_string(game::GhostData::c_version) + "-" + std::to_string(place) + ".replay";
}

std::optional<nlohmann::json> ReadJson(const engine::DataFolder& data, const std::string& file,
                                       std::string& error) {
    auto text = data.ReadText(file);
    if (!text) {
        error = text.Error();
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test turns into an error text.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = engine::DataFolder::DisplayName(file) + " is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

// The longest race the game's modes store (their maxRaceTimeForValidation).
std::optional<double> SlowestStoredRace(const engine::DataFolder& data, std::string& error) {
    const std::optional<nlohmann::json> modes = ReadJson(data, "Configs/GameModes.json", error);
    if (!modes) {
        return std::nullopt;
    }
    double slowest = 0;
    // A missing gameModeConfigs counts as an empty list and ends in the error below the loop.
    for (const nlohmann::json& mode : modes->value("gameModeConfigs", nlohmann::json::array())) {
        if (!mode.is_object() || !mode.contains("config") || !mode["config"].is_string()) {
            continue;
        }
        // An unreadable mode config is passed over, yet ReadJson has still written to `error`.
        // Callers must therefore judge success by the returned value, not by whether `error` is
        // empty.
        const std::optional<nlohmann::json> config = ReadJson(data, mode["config"].get<std::string>(), error);
        if (config && config->contains("maxRaceTimeForValidation") &&
            (*config)["maxRaceTimeForValidation"].is_number()) {
            slowest = std::max(slowest, (*config)["maxRaceTimeForValidation"].get<double>());
        }
    }
    // Zero means that no mode gave a usable limit, as the maximum starts there.
    if (slowest <= 0) {
        error = "no racing mode in Configs/GameModes.json names a maxRaceTimeForValidation";
        return std::nullopt;
    }
    return slowest;
}

}  // namespace

void LevelRules::Add(LevelRule rule) {
    // The key copies both texts before the rule is moved from; building it afterwards would read
    // emptied strings. A later rule with the same name and version replaces the earlier one.
    const std::pair key{rule.levelName, rule.levelVersion};
    _rules[key] = std::move(rule);
}

// The first bad level rejects the whole array, so a server never runs on part of its configured
// list.
std::optional<LevelRules> LevelRules::FromJson(const nlohmann::json& levels, std::string& error) {
    if (!levels.is_array()) {
        error = "\"levels\" is not an array";
        return std::nullopt;
    }
    LevelRules rules;
    for (const nlohmann::json& level : levels) {
        const bool wellFormed = level.is_object() && level.contains("level_name") &&
                                level["level_name"].is_string() && level.contains("level_version") &&
                                level["level_version"].is_string() && level.contains("min_seconds") &&
                                level["min_seconds"].is_number() && level.contains("max_seconds") &&
                                level["max_seconds"].is_number();
        if (!wellFormed) {
            error =
                "a level needs level_name, level_version (texts), min_seconds and max_seconds (numbers): " +
                level.dump();
            return std::nullopt;
        }
        LevelRule rule{level["level_name"], level["level_version"], level["min_seconds"],
                       level["max_seconds"]};
        // The condition is stated positively and then negated, so a NaN bound fails too. The
        // window may not be empty: 30 to 30 is refused. The cap of 3600 matches the score, which
        // is 3600 minus the race time and so stays at or above zero inside the window.
        if (!(rule.minSeconds >= 0 && rule.minSeconds < rule.maxSeconds && rule.maxSeconds <= 3600)) {
            error = "level " + rule.levelName + " " + rule.levelVersion +
                    ": min_seconds must be at least 0 and below max_seconds, which is at most 3600";
            return std::nullopt;
        }
        rules.Add(std::move(rule));
    }
    return rules;
}

std::optional<LevelRules> LevelRules::FromGameData(const engine::DataFolder& data, std::string& error,
                                                   std::string& warnings) {
    const std::optional<nlohmann::json> maps = ReadJson(data, "Content/Maps.json", error);
    // The modes are read only once the maps are there, so the maps' error text is not overwritten
    // by a second failure.
    const std::optional<double> slowest = maps ? SlowestStoredRace(data, error) : std::nullopt;
    if (!maps || !slowest) {
        return std::nullopt;
    }
    LevelRules rules;
    for (const nlohmann::json& map : maps->value("maps", nlohmann::json::array())) {
        if (!map.is_object() || !map.contains("mapName") || !map["mapName"].is_string() ||
            !map.contains("version") || !map["version"].is_number_integer()) {
            continue;
        }
        const std::string name = map["mapName"];
        const int version = map["version"];
        // Infinity stands for \"no run read yet\"; it loses to the first real duration and is
        // still there if no place had a readable run.
        double fastest = std::numeric_limits<double>::infinity();
        for (int place = 0; place < 4; ++place) {
            auto bytes = data.ReadBinary(BackupRunFile(name, version, place));
            game::GhostData run(1.0f);
            // A missing or undecodable file is skipped, so one readable run out of the four is
            // enough for the track.
            if (bytes && run.OverrideFromBytes(*bytes, true)) {
                fastest = std::min(fastest, static_cast<double>(run.RecordingMetadata().duration));
            }
        }
        if (!std::isfinite(fastest)) {
            warnings += "track " + name + " has no readable backup runs; its scores are refused\n";
            continue;
        }
        // Rounds down to a tenth of a second, so rounding never makes the limit stricter than the
        // share. A fastest run of 61.5 s gives 30.75, then 307.5, then 307, and so 30.7 s.
        const double minSeconds = std::floor(fastest * c_fastestShareOfBackupRun * 10.0) / 10.0;
        // The version text is also the lookup key, so it must be spelled exactly as consoles send
        // it, such as \"1-6\".
        rules.Add({name, std::to_string(version) + "-" + std::to_string(game::GhostData::c_version),
                   minSeconds, std::min(3600.0, *slowest)});
    }
    return rules;
}

// Gives null for an unknown level. The pointer leads into the table itself, so it must not be used
// after this object is gone.
const LevelRule* LevelRules::Find(const std::string& levelName, const std::string& levelVersion) const {
    auto it = _rules.find({levelName, levelVersion});
    return it != _rules.end() ? &it->second : nullptr;
}

// Uses the same four keys that FromJson reads. The order is that of the map, by name and then by
// version as text, which puts \"10-6\" before \"2-6\".
nlohmann::json LevelRules::ToJson() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& [key, rule] : _rules) {
        levels.push_back({{"level_name", rule.levelName},
                          {"level_version", rule.levelVersion},
                          {"min_seconds", rule.minSeconds},
                          {"max_seconds", rule.maxSeconds}});
    }
    return levels;
}

}  // namespace online
