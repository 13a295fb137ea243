/*
 * Keeps a rider's current objective text and the history of those reached, and tells listeners
 * whenever one is reached.
 */
#include "game/race/tutorial/Objective.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void Objective::Initialize(engine::Component& rider) {
    _rider = &rider;
}

void Objective::Reach(const std::string& id, const std::string& key, const std::string& text) {
    if (std::none_of(_history.begin(), _history.end(), [&id](const Reached& r) { return r.id == id; })) {
        _history.push_back({id, key});
    }
    // Stored before the event is raised, so a listener reading Text() sees the new text.
    _text = text;
    onHudObjectiveUpdate.Raise(_text);
}

Objective* Objective::Of(const engine::Component& rider) {
    return rider.GetGameObject().GetComponent<Objective>();
}

}  // namespace game
