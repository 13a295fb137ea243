#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace online {

// A registered console. Its secret is kept only as a SHA-256 hash.
struct ConsoleRecord {
    int64_t id = 0;
    std::string publicId;  // "c" + hex, shown in logs and answers
};

// A player account of one console: the console's own uid for it, and the id the
// service shows for it to other consoles.
struct AccountRecord {
    int64_t id = 0;
    int64_t consoleId = 0;
    std::string uid;
    std::string playerId;  // "p" + hex
    std::string nickname;
    std::string country;  // ISO 3166-1 alpha-2, lower case
};

// Which level list a score belongs to: the track's name and "{track version}-6".
struct BoardKey {
    std::string levelName;
    std::string levelVersion;
};

// One account's best run on one board, as the board queries read it.
struct ScoreEntry {
    int64_t id = 0;
    int64_t accountId = 0;
    int64_t consoleId = 0;
    std::string uid;
    std::string playerId;
    std::string nickname;
    std::string country;
    double score = 0;
    int64_t precedence = 0;  // breaks equal scores: larger sorts first
    std::string scoreText;
    int64_t storedAtMs = 0;

    // Better on the board: higher score, then larger precedence.
    bool Beats(const ScoreEntry& other) const {
        return score != other.score ? score > other.score : precedence > other.precedence;
    }
};

// A run to store for an account.
struct ScoreSubmission {
    int64_t accountId = 0;
    BoardKey board;
    double score = 0;
    std::string scoreText;
    std::string dataJson;  // the payload object, checked, as JSON text
};

// What a store left on the board: the account's entry after the commit, and
// whether this run became it (false: the earlier, better or equal run stays).
struct StoreOutcome {
    bool improved = false;
    ScoreEntry entry;
};

// Which entries of a board a ranking counts: all of them, or one country's.
struct Scope {
    std::optional<std::string> country;
};

struct MatchRecord {
    int64_t id = 0;
    std::string matchdata;
    int64_t receivedAtMs = 0;
};

struct EventRecord {
    std::string name;
    std::string paramsJson;
};

}  // namespace online
