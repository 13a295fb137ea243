/*
 * Writes a board row as the JSON entry the game reads, with the stored payload spliced in as text.
 */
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
    return entry;
}

std::string EntryJson::Text(const BoardRow& row, const BoardKey& board, int64_t askingConsole,
                            const controller::CountryNames& names) {
    std::string text =
        Of(row, board, askingConsole, names).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The payload is added without being parsed, so it must be valid JSON by itself. {"score":5}
    // with the payload [1] becomes {"score":5,"data":[1]}; the comma is always right because the
    // entry is never empty. A row without a payload has no data member at all.
    if (row.dataJson) {
        text.pop_back();  // the closing brace
        text += ",\"data\":" + *row.dataJson + "}";
    }
    return text;
}

}  // namespace online
