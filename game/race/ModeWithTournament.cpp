/*
 * Turns the result of a tournament stage into JSON for a report. Both methods read the struct
 * without changing it and keep the order of its vectors, so the caller must have sorted the
 * participants beforehand.
 */
#include "game/race/ModeWithTournament.h"

namespace game {

nlohmann::json TournamentStage::StageJson() const {
    // Made an array explicitly, because a stage without participants must give [] and a default
    // JSON value would be null.
    nlohmann::json rows = nlohmann::json::array();
    for (const Participant& p : participants) {
        rows.push_back({{"name", p.name},
                        {"uuid", p.uuid},
                        {"computer", p.computer},
                        {"seat", p.seat},
                        {"points", p.points},
                        {"delta", p.delta}});
    }
    // The cup's name, the ended flag and the winner are not part of this object.
    return {{"stage", stage}, {"track", track}, {"participants", rows}};
}

nlohmann::json TournamentStage::PrizesJson() const {
    nlohmann::json won = nlohmann::json::array();
    for (const PlayerPrizes& player : prizes) {
        nlohmann::json items = nlohmann::json::array();
        for (const Prize& prize : player.prizes) {
            items.push_back({{"kind", prize.kind}, {"key", prize.key}, {"message", prize.message}});
        }
        won.push_back(
            {{"nickname", player.nickname}, {"uuid", player.uuid}, {"rank", player.rank}, {"prizes", items}});
    }
    return won;
}

}  // namespace game
