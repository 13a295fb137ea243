#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace controller {

// The service package's helpers over a high-score answer (an array of entries as
// HighScoreAnswer builds them).
class HighScoreTables {
  public:
    // {rank type: {"title": ..., "highscores": [entries]}}: each entry, in list
    // order, is appended to the table of every rank type in its "ranks". Titles:
    // "Friends" for friends, "World" for world, the entry's
    // "location_<type>_name" for country, region and city; none for other types.
    static nlohmann::json ToTables(const nlohmann::json& entries);

    // The entries best fitting as ghosts for the asking players, at most `count`.
    // Weight: the largest of the entry's rank types (world 1, country 2, region 3,
    // city 4, friends 5). With an own best score (the highest among "requested"
    // entries) an entry gains 10 when its score lies strictly between
    // lowerFactor and upperFactor times that best, and 20 when it is "requested".
    // Higher weight first; equal weights in an order drawn from tieBreakSeed.
    static nlohmann::json SelectBestGhosts(const nlohmann::json& entries, int count, double lowerFactor,
                                           double upperFactor, uint64_t tieBreakSeed);
};

}  // namespace controller
