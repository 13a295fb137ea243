/*
 * Turns a race's results into one JSON object for reports. Players and ghosts are converted to
 * arrays first, keeping the order of their vectors, and are then placed beside the plain fields.
 */
#include "game/race/RaceResults.h"

namespace game {

nlohmann::json RaceResults::ToJson() const {
    // Made an array explicitly: a default JSON value is null, so a race without players would
    // otherwise report null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& e : results) {
        entries.push_back({{"nickname", e.nickname},
                           {"uuid", e.uuid},
                           {"placement", e.placement},
                           {"time", e.time},
                           {"laps", e.laps},
                           {"ghost", e.ghost}});
    }
    nlohmann::json riders = nlohmann::json::array();
    for (const Ghost& g : ghosts) {
        riders.push_back({{"nickname", g.nickname},
                          {"source", g.source},
                          {"start_place", g.startPlace},
                          {"duration", g.duration},
                          {"placement", g.placement}});
    }
    return {{"mode", mode},     {"track", track},     {"laps", laps},        {"results", entries},
            {"ghosts", riders}, {"records", records}, {"unlocked", unlocked}};
}

}  // namespace game
