#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/GameStates.h"
#include "game/ui/hud/HudPlayer.h"
#include "game/ui/plates/Nameplate.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class RiderView;

// The name plates of one rider or ghost, one per viewing player: each plate is on
// that viewer's private interface layer, so in split screen every player sees the
// plates of the others over their riders, never their own (except during
// cutscenes seen through a cutscene camera). A ghost's plate names the recorded
// player in italics and fades with the ghost.
class MultiworldNameplatePanel : public engine::Component {
  public:
    const engine::Template* multiWorldNameplatePrefab = nullptr;  // Nameplate.json
    float alphaMultiplier = 1.0f;
    PlacementSource placement;  // for the plates' placement texts; none: no placement

    // Plates for each viewing seat over a player's rider; the owner's own view
    // (owner.playerId) gets a hidden plate.
    void SetupForPlayer(RiderView& rider, const HudPlayer& owner, const std::vector<int>& viewerSeats);
    // Plates over a ghost: "<i>" and the recorded name in the recorded seat's colour.
    void SetupForGhost(RiderView& ghost, const std::string& recordedName, const engine::Color& seatColor,
                       float fadeProgress, const std::vector<int>& viewerSeats);

    // --- reactions
    void ApplyGameState(GameStates state);
    void OnCutsceneCameraChange(bool cutsceneCameraActive);
    void OnOwnerCameraUsedAsCutscene(bool used);
    void OnGhostFadeChange(float fade);
    // A ghost ended its run or a player finished (the panel follows the running
    // mode's finishes itself): the plates go for the rest of the race.
    void HidePanel();

    Nameplate* MyNameplate() const { return _myNameplate.Get(); }
    std::vector<Nameplate*> OtherNameplates() const;

    void Start() override;

  private:
    Nameplate* MakePlate(int viewerSeat, const std::string& shownText, const engine::Color& color,
                         float alpha);
    void CurrentGameState();

    engine::Ref<Nameplate> _myNameplate;
    std::vector<engine::Ref<Nameplate>> _otherNameplates;
    engine::Subscription _stateSub;
    engine::Subscription _finishSub;
    engine::Subscription _cutsceneSub;
};

}  // namespace game
