#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/CameraView.h"
#include "game/ui/hud/HudAssets.h"
#include "game/ui/hud/PlayerHud.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class AirPlayer;

// The HUDs of one race, one per riding player, each laid out in its player's
// split-screen rectangle and counting down the start. Made when the race
// initialises and dropped when it ends.
class RaceHuds {
  public:
    explicit RaceHuds(const HudAssets& assets) : _assets(assets) {}

    // A HUD for a player's rider (none when the player has no rider); without a
    // placement source, the running mode's. The lap line counts the running mode's laps.
    PlayerHud* Add(engine::Scene& scene, AirPlayer& player, const engine::ViewportRect& rect,
                   int startSeconds, PlacementSource placement);
    PlayerHud* Add(engine::Scene& scene, const HudPlayer& player, RiderView& rider,
                   const engine::ViewportRect& rect, int startSeconds, PlacementSource placement);
    // Destroys every HUD.
    void Clear();
    // The first HUD the predicate accepts (the modes reach a finished player's HUD so).
    PlayerHud* FindPlayerHud(const std::function<bool(const PlayerHud&)>& predicate) const;
    std::vector<PlayerHud*> Huds() const;

  private:
    PlayerHud& Make(engine::Scene& scene, const engine::ViewportRect& rect);

    const HudAssets& _assets;
    std::vector<engine::Ref<PlayerHud>> _huds;
};

}  // namespace game
