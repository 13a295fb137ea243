#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"
#include "game/ui/hud/MapTracker.h"
#include "game/ui/hud/RaceHuds.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class AirPlayer;
class GameManager;
class GameMode;
class RiderView;

// The race part of the shared overlay: when a race initialises it gives every
// riding player a HUD in that player's split-screen rectangle counting down the
// start, a trick ring and name plates over the rider for every other player's
// view, the finish line's banner for each and the race's progress strip; it feeds the HUDs the race's
// checkpoints and finishes; at the end it drops the HUDs (the mode puts its boards on the result screen). It
// follows the game manager's state events; nothing polls.
class HudAddon_Game : public engine::Component {
  public:
    // The assets must outlive the overlay.
    explicit HudAddon_Game(const HudAssets& assets) : _assets(assets), _huds(assets) {}

    // The first HUD the predicate accepts (the modes reach a finished player's HUD so).
    PlayerHud* FindPlayerHud(const std::function<bool(const PlayerHud&)>& predicate) const {
        return _huds.FindPlayerHud(predicate);
    }
    std::vector<PlayerHud*> Huds() const { return _huds.Huds(); }
    // The race's progress strip; none outside a race or when the mode tracks no positions.
    MapTracker* Tracker() const { return _tracker.Get(); }

    void Start() override;
    void OnDestroy() override;

  private:
    void OnGameStateChange(GameStates state);
    void OnModeChanged(GameMode& mode);
    void BuildRaceHud(GameManager& game);
    void DressRider(RiderView& rider, AirPlayer& player, const std::vector<int>& viewerSeats);
    // Name plates over the race's ghosts, once they are all there (the race begins).
    void DressGhosts(GameManager& game);
    void FollowObjective(PlayerHud& hud, RiderView& rider);
    // The finish line's banner over the line, one sign a riding seat.
    void PutUpBanners(engine::Scene& scene, const std::vector<int>& seats);
    // The progress strip over the whole screen, when the mode ranks riders by their
    // place on the track.
    void SetUpTracker(GameManager& game, engine::Scene& scene);
    void DestroyRaceHud();

    const HudAssets& _assets;
    RaceHuds _huds;
    engine::Ref<MapTracker> _tracker;
    std::vector<engine::Subscription> _subs, _modeSubs, _raceSubs;
};

}  // namespace game
