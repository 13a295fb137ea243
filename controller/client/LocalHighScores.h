#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/client/CountryNames.h"
#include "controller/client/HighScoreAnswer.h"
#include "controller/client/HighScoreBackend.h"
#include "controller/storage/Storage.h"

namespace controller {

// The high scores of this console: every list is kept in its Storage and every
// board is built from it (HighScoreAnswer: world, the console's country, the
// friends who played here). Main loop only, like the storage.
class LocalHighScores : public HighScoreBackend {
  public:
    // Runs an action at the service's next dispatch.
    using Post = std::function<void(std::function<void()>)>;

    LocalHighScores(Storage& storage, std::string consoleCountry, Post post);

    // The answer to a request, built now.
    nlohmann::json Answer(const HighScoreQuery& query);
    // The account's entry on its list, with all three ranks (an empty object when
    // it has none).
    nlohmann::json EntryOf(const std::string& levelName, const std::string& levelVersion,
                           const std::string& uid);
    const CountryNames& Countries() const { return _countryNames; }

    void Request(const HighScoreQuery& query, Answered answered) override;
    void Store(const HighScoreRecord& record, Stored stored) override;

  private:
    HighScoreAnswer::Context AnswerContext(const std::vector<HighScoreRecord>& records,
                                           const std::vector<std::string>& askingUids);

    Storage& _storage;
    std::string _consoleCountry;
    Post _post;
    CountryNames _countryNames;
};

}  // namespace controller
