#include "game/ui/hud/HudPlayer.h"

#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/SingleRaceMode.h"

namespace game {

HudPlayer HudPlayer::From(AirPlayer& player) {
    HudPlayer view;
    view.nickname = player.Nickname();
    view.color = player.Color();
    view.raceData = &player.RaceData();
    view.playerId = player.PlayerId();
    return view;
}

PlacementSource RunningModePlacement() {
    // Looked up on every call: the mode may end while the HUD lives.
    if (dynamic_cast<SingleRaceMode*>(GameManager::Mode()) == nullptr) {
        return {};
    }
    return [](const engine::Component* rider) {
        const auto* mode = dynamic_cast<const SingleRaceMode*>(GameManager::Mode());
        return mode != nullptr ? mode->GetPlayerPlacement(rider) : 0;
    };
}

}  // namespace game
