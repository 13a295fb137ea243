/*
 * Shows a bound rider's placement, asking the placement source each late frame during the race and
 * rewriting the text only when the number changes.
 */
#include "game/ui/plates/StandaloneRankingText.h"

#include "game/core/GameManager.h"
#include "game/rider/RiderView.h"
#include "game/ui/hud/HudFormats.h"

namespace game {

void StandaloneRankingText::Awake() {
    if (!rankText) {
        rankText = GetComponent<engine::UiText>();
    }
    if (engine::UiText* text = rankText.Get()) {
        // Read before the shrink below: with an authored size of 40 and a factor of 0.5 the
        // numeral keeps 40 while the text drops to 20.
        _numeralSizeOverride = text->FontSize();
        text->SetFontSize(text->FontSize() * nonNumberTextScale);
        text->SetEnabled(false);
    }
}

void StandaloneRankingText::Setup(RiderView* pc, const engine::Color& color, PlacementSource placement) {
    _pc = pc;
    _placement = std::move(placement);
    // Makes the first placement other than 0 count as a change.
    _rank = 0;
    if (engine::UiText* text = rankText.Get(); text != nullptr && _placement) {
        text->SetColor(color);
        text->SetText("");
        text->SetEnabled(true);
    }
}

void StandaloneRankingText::LateUpdate(float /*dt*/) {
    RiderView* pc = _pc.Get();
    engine::UiText* text = rankText.Get();
    if (pc == nullptr || text == nullptr || !_placement) {
        return;
    }
    const GameManager* game = GameManager::Of(*this);
    // Outside GAME the text keeps its last state; without a manager it goes on updating.
    if (game != nullptr && game->GameState() != GameStates::GAME) {
        return;
    }
    text->SetEnabled(!pc->Seated());
    const int rank = _placement(pc);
    if (rank != _rank) {
        _rank = rank;
        text->SetText(FormatPlacement(rank, _numeralSizeOverride));
    }
}

}  // namespace game
