/*
 * Copies what a HUD shows from the player record, and wraps the running mode's ranking and lap
 * count in functions the HUD can call later.
 */
#include "game/ui/hud/HudPlayer.h"

#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"

namespace game {

HudPlayer HudPlayer::From(AirPlayer& player) {
    HudPlayer view;
    view.nickname = player.Nickname();
    view.color = player.Color();
    // Points into the player's own record, so the player must outlive this view. The character
    // icon is left empty here.
    view.raceData = &player.RaceData();
    view.playerId = player.PlayerId();
    return view;
}

PlacementSource RunningModePlacement(GameManager& game) {
    // Looked up on every call: the mode may end while the HUD lives.
    if (dynamic_cast<const IModeWithRanking*>(game.RunningMode()) == nullptr) {
        // An empty function lets the caller tell "no ranking" from a placement of 0.
        return {};
    }
    return [manager = engine::Ref<GameManager>(&game)](const engine::Component* rider) {
        const GameManager* current = manager.Get();
        const auto* mode = current ? dynamic_cast<const IModeWithRanking*>(current->RunningMode()) : nullptr;
        return mode != nullptr ? mode->GetPlayerPlacement(rider) : 0;
    };
}

LapCountSource RunningModeLapCount(GameManager& game) {
    if (dynamic_cast<const IModeWithLaps*>(game.RunningMode()) == nullptr) {
        return {};
    }
    // Holds a Ref, not a pointer: once the manager is gone or the mode has no laps, the count is
    // 0.
    return [manager = engine::Ref<GameManager>(&game)] {
        const GameManager* current = manager.Get();
        const auto* mode = current ? dynamic_cast<const IModeWithLaps*>(current->RunningMode()) : nullptr;
        return mode != nullptr ? mode->GetMaxLapCount() : 0;
    };
}

}  // namespace game
