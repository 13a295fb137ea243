#include "game/ui/hud/HudPlayer.h"

#include "game/core/AirPlayer.h"

namespace game {

HudPlayer HudPlayer::From(AirPlayer& player) {
    HudPlayer view;
    view.nickname = player.Nickname();
    view.color = player.Color();
    view.raceData = &player.RaceData();
    view.playerId = player.PlayerId();
    return view;
}

}  // namespace game
