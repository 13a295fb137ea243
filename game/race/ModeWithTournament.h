#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace game {

// How a stage of a tournament ended: the standing after it and, at the end, the
// winner and the prizes.
struct TournamentStage {
    struct Participant {
        std::string name;  // the player's nickname, or the character of a computer participant
        std::string uuid;  // the player's account; empty for a computer participant or a guest
        bool computer = false;
        int seat = -1;
        int points = 0;
        int delta = 0;  // what this stage changed
    };
    struct Prize {
        std::string kind;  // PrizeKindName
        std::string key;   // empty for a congratulation
        std::string message;
    };
    struct PlayerPrizes {
        std::string nickname;
        std::string uuid;
        int rank = 0;
        std::vector<Prize> prizes;
    };

    std::string cup;                        // the cup's name
    int stage = 0;                          // 1 for the first
    std::string track;                      // the stage's track (mapName)
    std::vector<Participant> participants;  // by points, highest first
    bool ended = false;                     // the cup ended with this stage
    std::string winner;                     // when it ended
    std::vector<PlayerPrizes> prizes;       // when it ended

    // The stage: {"stage", "track", "participants": [{"name", "uuid", "computer", "seat", "points",
    // "delta"}]}.
    nlohmann::json StageJson() const;
    // The prizes: [{"nickname", "uuid", "rank", "prizes": [{"kind", "key", "message"}]}].
    nlohmann::json PrizesJson() const;
};

// A mode that races tournaments of stages; the run report follows it (callers test
// for it at run time, as for the capabilities of game/core/ModeCapabilities.h).
class IModeWithTournament {
  public:
    virtual ~IModeWithTournament() = default;
    // Raised once per stage when its points are counted.
    engine::Event<const TournamentStage&> OnStageScored;
};

}  // namespace game
