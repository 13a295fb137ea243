#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "online/server/boards/BoardRequest.h"
#include "online/server/storage/Database.h"

namespace online {

// One entry of a board answer: the entry, its place on each kind of board it
// was taken for, how it relates to the asking players, and its payload when
// asked for.
struct BoardRow {
    ScoreEntry entry;
    nlohmann::json ranks = nlohmann::json::object();  // kind → rank
    std::string relationship;                         // "requested", "friend" or "none"
    std::optional<std::string> dataJson;
};

// Reads boards in one read transaction (one snapshot of the board).
class BoardReader {
  public:
    static constexpr const char* c_world = "world";
    static constexpr const char* c_country = "country";
    static constexpr const char* c_friends = "friends";
    static bool IsKind(const std::string& kind);

    explicit BoardReader(Database& database) : _database(database) {}

    // The rows, best first (each entry once, with every kind it was taken for).
    // The asking players are the console's accounts with those uids.
    std::vector<BoardRow> Read(const BoardRequest& request, int64_t consoleId);

  private:
    Database& _database;
};

}  // namespace online
