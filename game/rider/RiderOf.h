#pragma once

namespace engine {
class Component;
}  // namespace engine

namespace game {

class AirPlayer;
class PlayerController;
class RiderView;

// The rider a player rides: none while the player has none, or when its rider component
// is a stand-in rather than the game's rider.
PlayerController* RiderOf(const AirPlayer& player);
// The same rider as the HUD and the other presenters see it.
RiderView* RiderViewOf(const AirPlayer& player);
// A rider component as the game's rider (none for a stand-in); the racing modes hand
// their riders around as components.
PlayerController* RiderOf(engine::Component& rider);
const PlayerController* RiderOf(const engine::Component& rider);
// A rider component as any rider, a player's or a ghost (none for a stand-in).
RiderView* RiderViewOf(engine::Component& rider);
const RiderView* RiderViewOf(const engine::Component& rider);

}  // namespace game
