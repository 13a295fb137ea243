#pragma once

#include <cstdint>
#include <string>

namespace controller {

// One account's best run on one high-score list (level name + level version).
struct HighScoreRecord {
    std::string levelName;
    std::string levelVersion;
    std::string uuid;
    std::string nickname;
    double score = 0;           // higher is better
    std::string scoreText;      // shown with the score ("83.50 seconds")
    std::string dataJson;       // the stored payload object as JSON text
    int64_t storedAtMs = 0;     // wall-clock time of the store (ms since the epoch)
    int64_t achievedOrder = 0;  // rises with every improvement; earlier wins a tie
};

}  // namespace controller
