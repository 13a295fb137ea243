/*
 * Turns the outcome of a race into a single JSON object, with players and ghosts written in the
 * order their lists hold them.
 */
#include "game/race/RaceResults.h"

namespace game {

nlohmann::json RaceResults::ToJson() const {
    // Made an array explicitly: a default json value is null, so a race without players would
    // otherwise write null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const Entry& e : results) {
        nlohmann::json entry = {{"nickname", e.nickname}, {"uuid", e.uuid}, {"placement", e.placement},
                                {"time", e.time},         {"laps", e.laps}, {"ghost", e.ghost}};
        // A missing list leaves the key out, while an empty one writes []; this tells a track
        // without lessons from one where the player reached none.
        if (e.lessons) {
            nlohmann::json lessons = nlohmann::json::array();
            for (const Lesson& lesson : *e.lessons) {
                lessons.push_back({{"path", lesson.path}, {"lesson", lesson.key}});
            }
            entry["lessons"] = std::move(lessons);
        }
        entries.push_back(std::move(entry));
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
