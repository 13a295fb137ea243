#include "game/race/RaceResults.h"

namespace game {

nlohmann::json RaceResults::ToJson() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& e : results) {
        entries.push_back({{"nickname", e.nickname},
                           {"uuid", e.uuid},
                           {"placement", e.placement},
                           {"time", e.time},
                           {"laps", e.laps},
                           {"ghost", e.ghost}});
    }
    return {{"mode", mode},       {"track", track},     {"laps", laps},
            {"results", entries}, {"records", records}, {"unlocked", unlocked}};
}

}  // namespace game
