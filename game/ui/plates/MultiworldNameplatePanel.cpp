/*
 * Puts a rider's name above it once per viewing seat, each copy on that seat's private layer, so
 * that visibility can differ between viewers. The owner's own plate is kept apart from the others
 * because the two groups are switched in opposite ways. Start subscribes to game state, finishes
 * and cutscene cameras; the setup methods create plates and then apply the current state, since
 * events only tell of later changes.
 */
#include "game/ui/plates/MultiworldNameplatePanel.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/rider/RiderView.h"
#include "game/services/WorldLayers.h"

namespace game {

void MultiworldNameplatePanel::Start() {
    // Manager and mode may each be absent; the panel then simply doesn't follow those events.
    if (GameManager* game = GameManager::Of(*this)) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) { ApplyGameState(state); });
    }
    // Once anyone is through the finish the placements on the plates are out of date.
    if (GameMode* mode = GameManager::ModeOf(*this)) {
        _finishSub = mode->onPlayerFinishedRace.Subscribe([this](AirPlayer&, bool finished, int) {
            if (finished) {
                HidePanel();
            }
        });
        // While a cutscene camera shows the race, the owner sees its own plate and not the others'.
        if (auto* cutscenes = dynamic_cast<IModeWithCutscenes*>(mode)) {
            _cutsceneSub = cutscenes->OnCutsceneCameraChange.Subscribe(
                [this](engine::GameObject* camera) { OnCutsceneCameraChange(camera != nullptr); });
        }
    }
}

Nameplate* MultiworldNameplatePanel::MakePlate(int viewerSeat, const std::string& shownText,
                                               const engine::Color& color, float alpha) {
    if (multiWorldNameplatePrefab == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = multiWorldNameplatePrefab->Instantiate(GetTransform());
    auto* plate = copy.GetComponent<Nameplate>();
    if (plate == nullptr) {
        plate = copy.AddComponent<Nameplate>();
    }
    plate->Refresh(shownText, color);
    plate->SetStacks(true);
    plate->SetKeepsReadable(true);
    // The layer is what limits this copy to one viewer's camera.
    plate->SetWorldLayers(WorldLayers::GetWorldUILayer(viewerSeat));
    plate->SetRootAlpha(alpha);
    return plate;
}

void MultiworldNameplatePanel::SetupForPlayer(RiderView& rider, const HudPlayer& owner,
                                              const std::vector<int>& viewerSeats) {
    // Nicknames are escaped so that markup characters in them show as text instead of changing the
    // plate's style.
    const std::string name = engine::EscapeRichText(owner.nickname);
    for (const int seat : viewerSeats) {
        Nameplate* plate = MakePlate(seat, name, owner.color, alphaMultiplier);
        if (plate == nullptr) {
            // A null plate means there is no prefab, which holds for the remaining seats too.
            return;
        }
        // The seat looking at its own rider gets a hidden plate, shown only for cutscenes, and no
        // ranking text.
        if (seat == owner.playerId) {
            plate->SetShown(false);
            _myNameplate = plate;
        } else {
            plate->SetShown(true);
            _otherNameplates.emplace_back(plate);
            if (StandaloneRankingText* rank = plate->ranking.Get()) {
                rank->Setup(&rider, owner.color, placement);
            }
        }
        // Overrides the visibility set above when the game is in INIT, where the others' plates
        // wait hidden until GAME. Without a manager the values set above stand.
        CurrentGameState();
    }
}

void MultiworldNameplatePanel::SetupForGhost(RiderView& ghost, const std::string& recordedName,
                                             const engine::Color& seatColor, float fadeProgress,
                                             const std::vector<int>& viewerSeats) {
    // The italic tag is added after escaping, so it works as markup while the recorded name stays
    // plain text.
    const std::string name = "<i>" + engine::EscapeRichText(recordedName);
    for (const int seat : viewerSeats) {
        // The ghost's fade scales the panel's own opacity: a fade of 0.5 with a multiplier of 0.8
        // gives 0.4. A ghost has no owner among the seats, so each seat's plate goes into the
        // others' list.
        Nameplate* plate = MakePlate(seat, name, seatColor, fadeProgress * alphaMultiplier);
        if (plate == nullptr) {
            return;
        }
        plate->ghostPlate = true;
        plate->SetShown(true);
        _otherNameplates.emplace_back(plate);
        if (StandaloneRankingText* rank = plate->ranking.Get()) {
            rank->Setup(&ghost, seatColor, placement);
        }
        CurrentGameState();
    }
}

void MultiworldNameplatePanel::CurrentGameState() {
    if (const GameManager* game = GameManager::Of(*this)) {
        ApplyGameState(game->GameState());
    }
}

std::vector<Nameplate*> MultiworldNameplatePanel::OtherNameplates() const {
    std::vector<Nameplate*> plates;
    for (const auto& plate : _otherNameplates) {
        // Plates destroyed in the meantime are left out, so callers can use the pointers without a
        // null check.
        if (Nameplate* p = plate.Get()) {
            plates.push_back(p);
        }
    }
    return plates;
}

void MultiworldNameplatePanel::ApplyGameState(GameStates state) {
    // States other than GAME and INIT change nothing, so the plates keep the visibility they had.
    if (state != GameStates::GAME && state != GameStates::INIT) {
        return;
    }
    if (Nameplate* mine = _myNameplate.Get()) {
        mine->SetShown(false);
    }
    for (Nameplate* plate : OtherNameplates()) {
        // GAME shows the others' plates and INIT hides them; the owner's is hidden in both.
        plate->SetShown(state == GameStates::GAME);
    }
}

void MultiworldNameplatePanel::OnCutsceneCameraChange(bool cutsceneCameraActive) {
    if (Nameplate* mine = _myNameplate.Get()) {
        // The two groups swap: with a cutscene camera the owner's plate shows and the others'
        // hide, and when the camera is null again it is the reverse.
        mine->SetShown(cutsceneCameraActive);
    }
    for (Nameplate* plate : OtherNameplates()) {
        plate->SetShown(!cutsceneCameraActive);
    }
}

void MultiworldNameplatePanel::OnOwnerCameraUsedAsCutscene(bool used) {
    // Only the owner's plate follows this; the other viewers' plates are left alone.
    if (Nameplate* mine = _myNameplate.Get()) {
        mine->SetShown(used);
    }
}

void MultiworldNameplatePanel::OnGhostFadeChange(float fade) {
    for (Nameplate* plate : OtherNameplates()) {
        // Multiplied afresh from alphaMultiplier on each change, as in SetupForGhost, so repeated
        // fades don't build up.
        plate->SetRootAlpha(alphaMultiplier * fade);
    }
}

void MultiworldNameplatePanel::HidePanel() {
    // Switches off the whole object with the plates under it. Nothing in this class turns it back
    // on, so later state changes don't bring the plates back into view.
    GetGameObject().SetActive(false);
}

}  // namespace game
