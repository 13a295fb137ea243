#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "game/race/leaderboards/EndLeaderboardEntry.h"
#include "game/race/leaderboards/HighscoreTrack.h"
#include "game/rider/tricks/Translate.h"

namespace controller {
class AirConClient;
}  // namespace controller

namespace engine {
class Component;
}  // namespace engine

namespace game {

class IScoreboards;
class RankingSetupContainer;

// What building the boards needs from the running game.
struct BoardContext {
    struct ConnectedPlayer {
        std::string uid;
        engine::Color color = engine::Color::White();
    };

    IScoreboards& boards;    // where the boards are made (the result screen)
    engine::Random& random;  // times of scores past the hour
    std::string panelTitle;  // the track's translated name
    Translate translate;
    std::vector<ConnectedPlayer> players;
    // The flag image of a country code; empty for none.
    std::function<std::string(const std::string& countryCode)> flagOf;
    // Told of every board made (the run report lists them).
    std::function<void(const RankingSetupContainer&)> onBoardCreated;
    // The boards come from this console alone: the online service could not be reached.
    bool offline = false;

    // Makes the board and tells onBoardCreated of it.
    bool CreateScoreboard(const std::string& name, int entries, float displayTime,
                          const std::function<bool(int, EndLeaderboardEntry&)>& onPresetup, bool showFlag);
};

// The result boards of a race: the local one and, from the online high scores,
// friends, country and world.
class OnlineBoards {
  public:
    struct Enabled {
        bool country = true;
        bool world = true;
        bool friends = true;
    };

    // One request per enabled board (country, world, friends) for the players' uids:
    // 10 entries, of which 10 - the number of uids are the best.
    static void Request(controller::AirConClient& airCon, const HighscoreTrack& track,
                        const std::vector<std::string>& uids, Enabled enabled);

    // An answer that arrived in END: friends, country and world boards from its tables.
    static void OnEndAnswer(const nlohmann::json& highscores, BoardContext& context, float displayTime,
                            float displayTimeExtraPerEntry);

    // The rows of one board ("world", "country" or "friends") from its entries;
    // unreadable entries are warned about and skipped. lastMatchedNoPlayer: whether
    // the last entry that got as far as its uid belongs to no connected player.
    static std::vector<EndLeaderboardEntry::LeaderboardSetupData> BuildRows(const nlohmann::json& scores,
                                                                            const std::string& rankType,
                                                                            BoardContext& context,
                                                                            bool& lastMatchedNoPlayer);
    // Builds the rows and, when there are any (friends: and the last readable entry
    // is nobody playing here), the scoreboard; false otherwise.
    static bool SetupBoard(const nlohmann::json& scores, const std::string& rankType, const std::string& name,
                           float displayTime, float displayTimeExtraPerEntry, BoardContext& context);
};

// The local board: every rider of the race, players and ghosts.
struct LocalBoardRider {
    engine::Component* controller = nullptr;
    bool ghost = false;
    bool playerFound = true;  // a player's rider whose player is gone has no row
    std::string name;         // nickname, or the ghost's recorded name
    engine::Color color = engine::Color::White();
    float time = 0.0f;  // total race time, or the ghost's recorded duration
    int placement = 0;
    bool newRecord = false;  // the time text gets the translated "New"
};

bool SetupLocalTimeSortedLeaderboard(const std::vector<LocalBoardRider>& riders, float waitTime,
                                     float extraWaitTimePerEntry, BoardContext& context);

}  // namespace game
