#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/DataFolder.h"

namespace game::testtrack {

// The test track with a branch near the top: a blue lane on the left and a red lane on the right, a wall
// between them along the centre line, and a gate on each lane sharing its order.
inline nlohmann::json BranchedTrack(const engine::DataFolder& data) {
    nlohmann::json j = nlohmann::json::parse(*data.ReadText("Tracks/test_track.json"));
    // Nothing else stands on the branch.
    nlohmann::json props = nlohmann::json::array();
    for (const nlohmann::json& prop : j["props"]) {
        if (prop["at"].get<float>() < 30.0f || prop["at"].get<float>() > 110.0f) {
            props.push_back(prop);
        }
    }
    j["props"] = props;
    j["branches"] = {{{"id", "split"},
                      {"from", 40},
                      {"to", 100},
                      {"paths", {{{"colour", "blue"}, {"offset", -5}}, {{"colour", "red"}, {"offset", 5}}}}}};
    j["checkpoints"].push_back({{"id", "split_blue"}, {"order", 5}, {"at", 70}});
    j["checkpoints"].push_back({{"id", "split_red"}, {"order", 5}, {"at", 70}, {"resetAt", 60}});
    return j;
}

}  // namespace game::testtrack
