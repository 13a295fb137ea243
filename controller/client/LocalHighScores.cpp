/*
 * Builds high-score boards from the runs in this console's storage. A request reads the level's
 * records, gathers the countries and friends they need and lets HighScoreAnswer::Build make the
 * entries; a store writes the run first and then makes the account's entry the same way. Both
 * compute their result during the call and hand it over later through the posted action.
 */
#include "controller/client/LocalHighScores.h"

#include <utility>

namespace controller {

LocalHighScores::LocalHighScores(Storage& storage, std::string consoleCountry, Post post)
    : _storage(storage), _consoleCountry(std::move(consoleCountry)), _post(std::move(post)) {}

HighScoreAnswer::Context LocalHighScores::AnswerContext(const std::vector<HighScoreRecord>& records,
                                                        const std::vector<std::string>& askingUids) {
    // The context points at _countryNames, so it must not outlive this object; Answer needs it
    // just for one Build call.
    HighScoreAnswer::Context context{&_countryNames, _consoleCountry, {}, {}};
    for (const HighScoreRecord& record : records) {
        // A record whose account is not found stays without a country in the context.
        if (std::optional<AccountRecord> account = _storage.FindAccount(record.uuid)) {
            context.countryOfUuid[record.uuid] = account->countryCode;
        }
    }
    for (const std::string& uid : askingUids) {
        for (std::string& other : _storage.Friends(uid)) {
            context.friendsOfAsking.insert(std::move(other));
        }
    }
    return context;
}

nlohmann::json LocalHighScores::Answer(const HighScoreQuery& query) {
    std::vector<HighScoreRecord> records = _storage.HighScores(query.levelName, query.levelVersion);
    return HighScoreAnswer::Build(query, records, AnswerContext(records, query.uids));
}

nlohmann::json LocalHighScores::EntryOf(const std::string& levelName, const std::string& levelVersion,
                                        const std::string& uid) {
    const HighScoreQuery own{
        levelName, levelVersion,
        {uid},     {HighScoreAnswer::c_world, HighScoreAnswer::c_country, HighScoreAnswer::c_friends},
        0,         0};
    nlohmann::json entries = Answer(own);
    return entries.empty() ? nlohmann::json::object() : std::move(entries.front());
}

void LocalHighScores::Request(const HighScoreQuery& query, Answered answered) {
    // The answer is made while the lambda is created, so a run stored between this call and the
    // dispatch is not in it.
    _post([answered = std::move(answered), answer = Answer(query)] { answered(answer, false); });
}

void LocalHighScores::Store(const HighScoreRecord& record, Stored stored) {
    if (!_storage.StoreHighScore(record)) {
        return;
    }
    // The confirmation carries the account's entry as the list now holds it.
    _post([stored = std::move(stored), entry = EntryOf(record.levelName, record.levelVersion, record.uuid)] {
        stored(entry, false);
    });
}

}  // namespace controller
