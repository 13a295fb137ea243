#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "controller/client/CountryNames.h"
#include "controller/client/HighScoreQuery.h"
#include "controller/storage/HighScoreRecord.h"

namespace controller {

// Builds the answer to a high-score request from one list's stored records.
//
// Each rank type has its scope: "world" every entry, "country" the entries of
// accounts in the console's country, "friends" the asking accounts and everyone
// who played with them here. An entry's rank in a scope is 1 + the number of
// entries there with a strictly higher score (equal scores share a place). Per
// type the answer takes the `top` best of the scope, the asking accounts' entries
// and then the next best until `total` entries of that type; an entry carries in
// "ranks" the types it was taken for. Entries come best first.
class HighScoreAnswer {
  public:
    struct Context {
        const CountryNames* countryNames = nullptr;
        std::string consoleCountry;                        // lower-case code
        std::map<std::string, std::string> countryOfUuid;  // accounts' countries
        std::set<std::string> friendsOfAsking;             // friends of the asking uids
    };

    static constexpr const char* c_world = "world";
    static constexpr const char* c_country = "country";
    static constexpr const char* c_friends = "friends";

    static bool IsKnownRankType(const std::string& type);

    // records: the list, best first.
    static nlohmann::json Build(const HighScoreQuery& query, const std::vector<HighScoreRecord>& records,
                                const Context& context);
    // One entry as the game reads it, with the given ranks.
    static nlohmann::json Entry(const HighScoreRecord& record, const nlohmann::json& ranks,
                                const std::string& relationship, const Context& context);
};

}  // namespace controller
