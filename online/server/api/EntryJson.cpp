#include "online/server/api/EntryJson.h"

namespace online {

nlohmann::json EntryJson::Of(const BoardRow& row, const BoardKey& board, int64_t askingConsole,
                             const controller::CountryNames& names) {
    const ScoreEntry& e = row.entry;
    nlohmann::json entry{
        {"entry_id", e.id},
        {"player_id", e.playerId},
        {"level_name", board.levelName},
        {"level_version", board.levelVersion},
        {"score", e.score},
        {"score_string", e.scoreText},
        {"nicknames", nlohmann::json::array({e.nickname})},
        {"uids", nlohmann::json::array({e.consoleId == askingConsole ? e.uid : e.playerId})},
        {"ranks", row.ranks},
        {"location_country_code", e.country},
        {"location_country_name", names.NameOf(e.country)},
        {"relationship", row.relationship},
        {"timestamp", e.storedAtMs},
    };
    if (row.dataJson) {
        nlohmann::json data = nlohmann::json::parse(*row.dataJson, nullptr, false);
        entry["data"] = data.is_discarded() ? nlohmann::json::object() : std::move(data);
    }
    return entry;
}

}  // namespace online
