/*
 * Turns a best-first list of records into the JSON array the game receives. Build handles one rank
 * type at a time: it collects the records in that type's scope, marks those to take and notes
 * their places in a per-record "ranks" object. A final pass over the records writes one Entry for
 * each record that got a rank, so a record taken for several types appears once and the list order
 * is kept.
 */
#include "controller/client/HighScoreAnswer.h"

#include <algorithm>

namespace controller {
namespace {

std::string CountryOf(const HighScoreRecord& record, const HighScoreAnswer::Context& context) {
    auto it = context.countryOfUuid.find(record.uuid);
    return it != context.countryOfUuid.end() ? it->second : std::string();
}

bool InScope(const std::string& type, const HighScoreRecord& record, const std::set<std::string>& asking,
             const HighScoreAnswer::Context& context) {
    if (type == HighScoreAnswer::c_country) {
        // An account with no known country has an empty code here and so does not match a console
        // country that is set.
        return CountryOf(record, context) == context.consoleCountry;
    }
    if (type == HighScoreAnswer::c_friends) {
        return asking.count(record.uuid) > 0 || context.friendsOfAsking.count(record.uuid) > 0;
    }
    return true;
}

}  // namespace

bool HighScoreAnswer::IsKnownRankType(const std::string& type) {
    return type == c_world || type == c_country || type == c_friends;
}

nlohmann::json HighScoreAnswer::Entry(const HighScoreRecord& record, const nlohmann::json& ranks,
                                      const std::string& relationship, const Context& context) {
    const std::string country = CountryOf(record, context);
    nlohmann::json data = nlohmann::json::parse(record.dataJson, nullptr, false);
    // Stored data that no longer parses becomes an empty object, so the rest of the entry is still
    // delivered.
    if (data.is_discarded()) {
        data = nlohmann::json::object();
    }
    return nlohmann::json{
        {"level_name", record.levelName},
        {"level_version", record.levelVersion},
        {"score", record.score},
        {"score_string", record.scoreText},
        {"nicknames", nlohmann::json::array({record.nickname})},
        {"uids", nlohmann::json::array({record.uuid})},
        {"ranks", ranks},
        {"location_country_code", country},
        {"location_country_name",
         context.countryNames != nullptr ? context.countryNames->NameOf(country) : country},
        {"relationship", relationship},
        {"data", std::move(data)},
        {"timestamp", record.storedAtMs},
    };
}

nlohmann::json HighScoreAnswer::Build(const HighScoreQuery& query,
                                      const std::vector<HighScoreRecord>& records, const Context& context) {
    const std::set<std::string> asking(query.uids.begin(), query.uids.end());
    // Negative counts become 0 before the cast; cast directly, -1 would turn into a huge size_t
    // and take everything.
    const size_t total = static_cast<size_t>(std::max(query.total, 0));
    const size_t top = static_cast<size_t>(std::max(query.top, 0));

    // ranks per record index, for the types the record was taken for
    std::vector<nlohmann::json> ranks(records.size(), nlohmann::json::object());
    std::set<std::string> typesDone;
    for (const std::string& type : query.ranks) {
        // A repeated type is skipped, as its ranks are already filled in.
        if (!IsKnownRankType(type) || !typesDone.insert(type).second) {
            continue;
        }
        std::vector<size_t> scope;
        for (size_t i = 0; i < records.size(); ++i) {
            if (InScope(type, records[i], asking, context)) {
                scope.push_back(i);
            }
        }
        std::vector<bool> taken(scope.size(), false);
        size_t takenCount = 0;
        // Counts a record once even when several of the passes below pick it, which keeps
        // takenCount right for the fill-up.
        auto take = [&](size_t at) {
            if (!taken[at]) {
                taken[at] = true;
                ++takenCount;
            }
        };
        for (size_t at = 0; at < scope.size() && at < top; ++at) {
            take(at);
        }
        for (size_t at = 0; at < scope.size(); ++at) {
            if (asking.count(records[scope[at]].uuid) > 0) {
                take(at);
            }
        }
        // total limits only this fill-up, not the earlier picks. With four records, top 1, total 3
        // and the last one asking, the first two passes take places 0 and 3, and this one adds
        // place 1 and stops.
        for (size_t at = 0; at < scope.size() && takenCount < total; ++at) {
            take(at);
        }
        // Records are best first, so the place is one more than the count of
        // strictly better scores before this one.
        size_t better = 0;
        // The walk covers the whole scope, not just the taken records, so ranks count skipped ones
        // too. Scores 90, 80, 80, 70 give better = 0, 1, 1, 3 and therefore ranks 1, 2, 2, 4.
        for (size_t at = 0; at < scope.size(); ++at) {
            if (at > 0 && records[scope[at]].score < records[scope[at - 1]].score) {
                better = at;
            }
            if (taken[at]) {
                ranks[scope[at]][type] = static_cast<int>(better + 1);
            }
        }
    }

    nlohmann::json answer = nlohmann::json::array();
    for (size_t i = 0; i < records.size(); ++i) {
        if (ranks[i].empty()) {
            continue;
        }
        const std::string& uuid = records[i].uuid;
        // Asking is tested first, so an asking account that is also a friend of another asking
        // account reads "requested".
        const char* relationship = asking.count(uuid) > 0                    ? "requested"
                                   : context.friendsOfAsking.count(uuid) > 0 ? "friend"
                                                                             : "none";
        answer.push_back(Entry(records[i], ranks[i], relationship, context));
    }
    return answer;
}

}  // namespace controller
