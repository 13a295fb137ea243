#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/server/storage/Records.h"

namespace online {

// One board read, as a console asks for it (GET /v1/boards): for each kind of
// board ("world", "country", "friends") the `top` best entries, the entries of
// the asking players with `around` neighbours on each side, then the next best
// until `total` entries of that kind.
struct BoardRequest {
    static constexpr int c_maxTop = 100;
    static constexpr int c_maxTotal = 100;
    static constexpr int c_maxAround = 5;
    static constexpr size_t c_maxPlayers = 8;

    BoardKey board;
    std::vector<std::string> kinds;
    std::vector<std::string> playerUids;  // accounts of the asking console
    int top = 0;
    int total = 10;
    int around = 0;
    std::optional<std::string> country;  // the country board's country; else the first player's
    bool withData = false;               // include each entry's payload (its ghost)
};

}  // namespace online
