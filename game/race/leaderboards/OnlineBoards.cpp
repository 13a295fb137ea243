/*
 * Turns high-score answers and local race results into result boards. Request asks for the enabled
 * online boards; OnEndAnswer later splits the answer into tables, and each table passes through
 * SetupBoard, which parses the rows and then hands them to BoardContext::CreateScoreboard. Local
 * results skip the parsing and fill their rows straight from the riders, but end in the same
 * CreateScoreboard. A bad online entry costs its own row, not the board.
 */
#include "game/race/leaderboards/OnlineBoards.h"

#include <exception>

#include "controller/client/AirConClient.h"
#include "controller/client/HighScoreTables.h"
#include "engine/core/Log.h"
#include "game/race/leaderboards/HighscoreEntry.h"
#include "game/race/leaderboards/HighscoreScore.h"
#include "game/race/leaderboards/Scoreboards.h"
#include "game/services/TextFormat.h"

namespace game {
namespace {

using Row = EndLeaderboardEntry::LeaderboardSetupData;

// Fills row from one entry and returns false at the first member that can't be read. gotToUid
// tells the caller whether matchedNoPlayer was decided, which can be so even when the row is
// rejected later for its country code or rank.
bool ReadRow(const nlohmann::json& entry, const std::string& rankType, BoardContext& context, Row& row,
             bool& matchedNoPlayer, bool& gotToUid) {
    double score = 0.0;
    if (!HighscoreEntry::TryGetFloat(entry, "score", score)) {
        engine::Log::Warning("Error when reading score!");
        return false;
    }
    // A score of 3516.5 reads as 83.5 seconds. The context's random source is needed for scores
    // above 3600, which have no real time.
    row.time = static_cast<float>(HighscoreScore::ScoreToTime(score, context.random));
    if (!HighscoreEntry::TryGetStringFromFirstInArray(entry, "nicknames", row.name)) {
        engine::Log::Warning("Error when reading nickname!");
        return false;
    }
    std::string uid;
    if (!HighscoreEntry::TryGetStringFromFirstInArray(entry, "uids", uid)) {
        engine::Log::Warning("Error when reading uids!");
        return false;
    }
    const BoardContext::ConnectedPlayer* player = nullptr;
    for (const BoardContext::ConnectedPlayer& candidate : context.players) {
        // Players without a uid are skipped so that an empty uid in the entry can't match them and
        // lend the row their colour.
        if (!candidate.uid.empty() && candidate.uid == uid) {
            player = &candidate;
            break;
        }
    }
    gotToUid = true;
    matchedNoPlayer = player == nullptr;
    std::string countryCode;
    // The code is required even when no flagOf is set, so an entry without it is dropped.
    if (!HighscoreEntry::TryGetString(entry, "location_country_code", countryCode)) {
        engine::Log::Warning("Error when reading country code!");
        return false;
    }
    row.flag = context.flagOf ? context.flagOf(countryCode) : std::string();
    if (!HighscoreEntry::TryGetRankOfType(entry, "ranks", rankType, row.rank)) {
        engine::Log::Warning("Error when reading rank!");
        return false;
    }
    row.ghost = false;
    row.color = player != nullptr ? player->color : engine::Color::White();
    return true;
}

}  // namespace

void OnlineBoards::Request(controller::AirConClient& airCon, const HighscoreTrack& track,
                           const std::vector<std::string>& uids, Enabled enabled) {
    std::vector<std::string> asked;
    for (const std::string& uid : uids) {
        if (!uid.empty()) {
            asked.push_back(uid);
        }
    }
    const int total = 10;
    // The places not used by the asked uids: with 2 uids, top is 8 of the 10.
    const int top = total - static_cast<int>(asked.size());
    const std::pair<bool, const char*> boards[] = {
        {enabled.country, "country"}, {enabled.world, "world"}, {enabled.friends, "friends"}};
    // Each enabled board is a request of its own, carrying a single rank type.
    for (const auto& [on, rankType] : boards) {
        if (on) {
            airCon.RequestHighScores(track.levelName, track.levelVersion, asked, {rankType}, total, top);
        }
    }
}

// Rows keep the order of the answer. lastMatchedNoPlayer describes the last entry whose uid was
// read, even if that entry gave no row; it stays false when there was none.
std::vector<Row> OnlineBoards::BuildRows(const nlohmann::json& scores, const std::string& rankType,
                                         BoardContext& context, bool& lastMatchedNoPlayer) {
    std::vector<Row> rows;
    lastMatchedNoPlayer = false;
    if (!scores.is_array()) {
        engine::Log::Warning("Error when reading score!");
        return rows;
    }
    for (const nlohmann::json& entry : scores) {
        // The try sits inside the loop so that an exception loses one entry and the rest are still
        // read. Such an entry also leaves lastMatchedNoPlayer as it was.
        try {
            Row row;
            bool matchedNoPlayer = false;
            bool gotToUid = false;
            const bool ok = ReadRow(entry, rankType, context, row, matchedNoPlayer, gotToUid);
            if (gotToUid) {
                lastMatchedNoPlayer = matchedNoPlayer;
            }
            if (ok) {
                rows.push_back(std::move(row));
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Exception when reading highscores:") + error.what());
        }
    }
    return rows;
}

bool BoardContext::CreateScoreboard(const std::string& name, int entries, float displayTime,
                                    const std::function<bool(int, EndLeaderboardEntry&)>& onPresetup,
                                    bool showFlag) {
    RankingSetupContainer* made = nullptr;
    if (!boards.CreateScoreboard(name, entries, displayTime, onPresetup, &made, showFlag, panelTitle)) {
        return false;
    }
    if (made != nullptr) {
        // Set before the callback, so that onBoardCreated sees the board with its offline state
        // already in place.
        made->SetOffline(offline);
        if (onBoardCreated) {
            onBoardCreated(*made);
        }
    }
    return true;
}

bool OnlineBoards::SetupBoard(const nlohmann::json& scores, const std::string& rankType,
                              const std::string& name, float displayTime, float displayTimeExtraPerEntry,
                              BoardContext& context) {
    bool lastMatchedNoPlayer = false;
    std::vector<Row> rows = BuildRows(scores, rankType, context, lastMatchedNoPlayer);
    // A friends board also needs its last identified entry to belong to someone other than the
    // connected players; the other boards need only one readable row.
    const bool wanted = !rows.empty() && (rankType != "friends" || lastMatchedNoPlayer);
    if (!wanted) {
        engine::Log::Warning("No soutable entries found for:" + name);
        return false;
    }
    // Longer boards stay up longer: 5 rows at 2 extra seconds each on a base of 10 give 20
    // seconds.
    const float time = static_cast<float>(rows.size()) * displayTimeExtraPerEntry + displayTime;
    return context.CreateScoreboard(
        name, static_cast<int>(rows.size()), time,
        [&rows](int index, EndLeaderboardEntry& entry) {
            // rows is a local captured by reference, so this callback may run only while
            // CreateScoreboard is running. The index stays in range because the board is asked for
            // exactly rows.size() entries.
            entry.Setup(rows[static_cast<size_t>(index)]);
            return true;
        },
        true);
}

void OnlineBoards::OnEndAnswer(const nlohmann::json& highscores, BoardContext& context, float displayTime,
                               float displayTimeExtraPerEntry) {
    // The pointers scoresOf returns point into this object, so it has to stay alive and unchanged
    // until the last board is set up.
    const nlohmann::json tables = controller::HighScoreTables::ToTables(highscores);
    // Null when the answer has no such table or the table lacks its highscores; that board is then
    // skipped without affecting the others.
    auto scoresOf = [&tables](const char* type) -> const nlohmann::json* {
        auto it = tables.find(type);
        if (it == tables.end() || !it->is_object() || !it->contains("highscores")) {
            return nullptr;
        }
        return &(*it)["highscores"];
    };
    if (const nlohmann::json* friends = scoresOf("friends")) {
        SetupBoard(*friends, "friends", TranslateOrFallback(context.translate, "endgame_friends", "Friends"),
                   displayTime, displayTimeExtraPerEntry, context);
    }
    if (const nlohmann::json* country = scoresOf("country")) {
        std::string title;
        // Unlike the other two boards, this one is named by the answer itself. The lookup can't
        // miss, as scoresOf has already found the table.
        HighscoreEntry::TryGetString(tables["country"], "title", title);
        SetupBoard(*country, "country", title, displayTime, displayTimeExtraPerEntry, context);
    }
    if (const nlohmann::json* world = scoresOf("world")) {
        SetupBoard(*world, "world", TranslateOrFallback(context.translate, "endgame_world", "Local"),
                   displayTime, displayTimeExtraPerEntry, context);
    }
}

// Does no sorting: rows follow the order of riders, and each shows the rider's own placement as
// its rank, so the caller must pass them already ordered.
bool SetupLocalTimeSortedLeaderboard(const std::vector<LocalBoardRider>& riders, float waitTime,
                                     float extraWaitTimePerEntry, BoardContext& context) {
    const std::string newText = TranslateOrFallback(context.translate, "endgame_newrecord", "New");
    return context.CreateScoreboard(
        TranslateOrFallback(context.translate, "endgame_local", "Local"), static_cast<int>(riders.size()),
        waitTime + extraWaitTimePerEntry,
        [&riders, &newText](int index, EndLeaderboardEntry& entry) {
            const LocalBoardRider& rider = riders[static_cast<size_t>(index)];
            if (rider.ghost) {
                entry.SetupGhost(rider.name, rider.color, rider.time, rider.controller, rider.placement);
                return true;
            }
            // Returning false gives up the row of a player who wasn't found. Ghosts are handled
            // above and don't need that flag.
            if (!rider.playerFound) {
                return false;
            }
            entry.SetupPlayer(rider.name, rider.color, rider.time, rider.controller, rider.placement);
            // Has to follow SetupPlayer, because the green mark is appended to the time text that
            // call has just written.
            if (rider.newRecord) {
                entry.SetTimeText(entry.TimeText() + FormatText(" (<color=green>{0}</color>)", {newText}));
            }
            return true;
        },
        false);
}

}  // namespace game
