/*
 * Shows the cups of the running mode as a strip of cards while the game is in SETUP_CAMPAIGN.
 * Start subscribes to mode and state changes and then replays the current ones. A mode with
 * campaigns supplies the cups and the selected index on opening, and its selection events then
 * move the strip and rewrite the stages line.
 */
#include "game/ui/screens/CupCarousel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/content/CampaignConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ui/screens/CampaignArt.h"

namespace game {

void CupCarousel::Open(const std::vector<const CampaignConfig*>& cups, int selectedIdx) {
    std::vector<const void*> identities(cups.begin(), cups.end());
    // The base class works with untyped identities, so the card builder finds its cup again by
    // index. A null cup still gets a card, just without content.
    OpenWith(identities, selectedIdx, [this, &cups](engine::GameObject& card, int index) {
        CampaignArt* art = card.AddComponent<CampaignArt>();
        if (cardStyle) {
            cardStyle(*art);
        }
        art->ResetScaleAnim();
        if (const CampaignConfig* cup = cups[static_cast<size_t>(index)]) {
            art->SetupCard(*cup);
        }
        return art;
    });
    if (!cups.empty()) {
        // The clamp keeps the lookup inside the list: with 3 cups, an index of 5 shows the last
        // one and -1 the first.
        ShowStages(cups[static_cast<size_t>(std::clamp(selectedIdx, 0, static_cast<int>(cups.size()) - 1))]);
    }
}

void CupCarousel::OnSelectionChanged(const CampaignConfig* cup, int idx, int direction) {
    SelectionChanged(cup, idx, direction);
    ShowStages(cup);
}

void CupCarousel::ShowStages(const CampaignConfig* cup) {
    if (stagesText != nullptr) {
        stagesText->SetText(cup != nullptr ? CampaignArt::StagesLine(*cup) : std::string{});
    }
}

void CupCarousel::Start() {
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        return;
    }
    _subs.push_back(game->OnGameStateChange.Subscribe([this](GameStates s) { OnGameStateChange(s); }));
    _subs.push_back(game->OnModeChanged.Subscribe([this](GameMode& mode) { OnModeChanged(mode); }));
    // The mode is handled before the state, so the selection subscription is in place when the
    // replayed state opens the strip.
    if (GameMode* mode = GameManager::ModeOf(*this)) {
        OnModeChanged(*mode);
    }
    OnGameStateChange(game->GameState());
}

void CupCarousel::OnDestroy() {
    _subs.clear();
    _selectionSub.Reset();
    CardCarousel::OnDestroy();
}

void CupCarousel::OnModeChanged(GameMode& mode) {
    // Dropped first, so a mode without campaigns does not leave the strip following the previous
    // mode.
    _selectionSub.Reset();
    if (auto* cups = dynamic_cast<IModeWithCampaigns*>(&mode)) {
        _selectionSub = cups->OnCampaignSelectionChanged.Subscribe(
            [this](const CampaignConfig& cup, int idx, int dir) { OnSelectionChanged(&cup, idx, dir); });
        cups->cupScrollBusy = [this] { return ScrollBusy(); };
    }
}

void CupCarousel::OnGameStateChange(GameStates state) {
    if (state == GameStates::BOOT || state == GameStates::RESET) {
        return;
    }
    const bool open = state == GameStates::SETUP_CAMPAIGN;
    if (open == IsOpen()) {
        return;
    }
    const auto* mode = dynamic_cast<const IModeWithCampaigns*>(GameManager::ModeOf(*this));
    if (open && mode != nullptr) {
        Open(mode->AvailableCampaigns(), mode->CurrentlySelectedCampaignIdx());
    } else {
        Close();
    }
}

}  // namespace game
