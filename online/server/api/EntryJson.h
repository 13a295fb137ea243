#pragma once

#include <nlohmann/json.hpp>

#include "controller/client/CountryNames.h"
#include "online/server/boards/BoardReader.h"

namespace online {

// A board entry in the form the game reads high-score entries: "score",
// "score_string", "nicknames", "uids", "ranks", "location_country_code",
// "location_country_name", "relationship", "data" (when read), "level_name",
// "level_version", "timestamp", plus the service's "entry_id" (for its ghost)
// and "player_id". "uids" holds the asking console's own uid for its accounts and
// the player id for everyone else's, so the game recognises exactly its own players.
class EntryJson {
  public:
    // Without "data"; Text() adds it.
    static nlohmann::json Of(const BoardRow& row, const BoardKey& board, int64_t askingConsole,
                             const controller::CountryNames& names);
    // The entry as JSON text, its stored payload (JSON text written by the
    // server) passed through as it is.
    static std::string Text(const BoardRow& row, const BoardKey& board, int64_t askingConsole,
                            const controller::CountryNames& names);
};

}  // namespace online
