/*
 * Creates and keeps track of one HUD per rider. Both Add overloads go through Make, which builds
 * and records the HUD; the AirPlayer one first finds the rider and the running mode's sources,
 * then hands over to the other. The list holds references that may outlive their HUDs, so reading
 * goes through Huds, which leaves out those already destroyed or about to be.
 */
#include "game/ui/hud/RaceHuds.h"

#include "engine/core/GameObject.h"
#include "game/core/AirPlayer.h"
#include "game/rider/RiderOf.h"
#include "game/ui/hud/Present.h"

namespace game {

PlayerHud& RaceHuds::Make(engine::Scene& scene, const engine::ViewportRect& rect) {
    // Numbers start at 1: with two HUDs recorded the next gets 3. Destroyed HUDs still count until
    // Clear empties the list.
    PlayerHud& hud = _assets.CreateHud(scene, _huds.size() + 1);
    hud.SetScreenRect(rect);
    _huds.emplace_back(&hud);
    return hud;
}

PlayerHud* RaceHuds::Add(engine::Scene& scene, AirPlayer& player, const engine::ViewportRect& rect,
                         int startSeconds, PlacementSource placement) {
    auto* rider = RiderViewOf(player);
    if (rider == nullptr) {
        return nullptr;
    }
    if (!placement) {
        placement = RunningModePlacement(player.Manager());
    }
    PlayerHud* hud = Add(scene, HudPlayer::From(player), *rider, rect, startSeconds, std::move(placement));
    // Only this overload sets a lap count source; without one, the HUD's lap line counts zero laps
    // and stays hidden.
    hud->SetLapCountSource(RunningModeLapCount(player.Manager()));
    return hud;
}

PlayerHud* RaceHuds::Add(engine::Scene& scene, const HudPlayer& player, RiderView& rider,
                         const engine::ViewportRect& rect, int startSeconds, PlacementSource placement) {
    PlayerHud& hud = Make(scene, rect);
    hud.AssignPlayer(player, rider);
    hud.SetPlacementSource(std::move(placement));
    hud.StartStartTimer(startSeconds);
    return &hud;
}

void RaceHuds::Clear() {
    for (const auto& hud : _huds) {
        // HUDs already on their way out are not destroyed a second time.
        if (Present(hud)) {
            engine::Destroy(&hud->GetGameObject());
        }
    }
    _huds.clear();
}

PlayerHud* RaceHuds::FindPlayerHud(const std::function<bool(const PlayerHud&)>& predicate) const {
    for (PlayerHud* hud : Huds()) {
        // An empty predicate accepts the first HUD still present.
        if (!predicate || predicate(*hud)) {
            return hud;
        }
    }
    return nullptr;
}

std::vector<PlayerHud*> RaceHuds::Huds() const {
    std::vector<PlayerHud*> huds;
    for (const auto& hud : _huds) {
        if (Present(hud)) {
            huds.push_back(hud.Get());
        }
    }
    return huds;
}

}  // namespace game
