/*
 * Moves one marker per rider and ghost along a strip between a start and a finish point. Presetup
 * adds the riders and hides the strip; the GAME state adds the ghosts and shows it. From then on
 * LateUpdate asks the running mode for each rider's progress and placement, and sets the icon's
 * position and sibling order from them. The icon prefab must be set before Presetup, as markers
 * copy it when they are added.
 */
#include "game/ui/hud/MapTracker.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostController.h"
#include "game/rider/RiderOf.h"
#include "game/ui/hud/Present.h"

namespace game {

void MapTracker::Awake() {
    engine::GameObject& root = GetGameObject();
    // Parts that are already assigned are kept; the others are found by their path in the strip's
    // layout.
    if (!startPoint) {
        startPoint = FindPart<engine::RectTransform>(root, "Strip/Start");
    }
    if (!finishPoint) {
        finishPoint = FindPart<engine::RectTransform>(root, "Strip/Finish");
    }
    if (!markersParent) {
        markersParent = engine::Ref<engine::GameObject>(root.Find("Strip/Markers"));
    }
}

const IModeWithRanking* MapTracker::Ranking() const {
    return dynamic_cast<const IModeWithRanking*>(GameManager::ModeOf(*this));
}

bool MapTracker::StripShown() const {
    return GetGameObject().ActiveInHierarchy();
}

MapTracker::Marker& MapTracker::AddMarker(RiderView& rider, const engine::Color& color, bool ghost) {
    Marker marker;
    marker.rider = &rider;
    marker.ghost = ghost;
    // Without a parent or prefab the marker is still recorded, just with no icon, and Place then
    // updates its position value alone.
    if (engine::GameObject* parent = markersParent.Get(); parent != nullptr && iconPrefab != nullptr) {
        engine::GameObject& copy = iconPrefab->Instantiate(parent->GetTransform());
        copy.SetName(ghost ? "GhostIcon" : "RiderIcon");
        copy.SetActive(true);
        marker.icon = copy.GetComponent<engine::UiImage>();
        if (engine::UiImage* icon = marker.icon.Get()) {
            engine::Color shown = color;
            shown.a = ghost ? c_ghostIconAlpha : 1.0f;
            icon->SetColor(shown);
        }
    }
    _markers.push_back(marker);
    // Markers begin at the start point, so an icon is in place before its first update.
    Place(_markers.back(), 0.0f);
    return _markers.back();
}

void MapTracker::Presetup(GameManager& game) {
    _stateSub = game.OnGameStateChange.Subscribe([this](GameStates state) { OnGameStateChange(state); });
    for (AirPlayer* player : game.FindAirPlayers([](const AirPlayer& p) { return p.PlayerController(); })) {
        if (RiderView* rider = RiderViewOf(*player)) {
            AddMarker(*rider, player->Color(), false);
        }
    }
    // Hidden until the race begins. If the game is already in GAME, that event has passed, so the
    // handler is called directly below.
    GetGameObject().SetActive(false);
    if (game.GameState() == GameStates::GAME) {
        OnGameStateChange(GameStates::GAME);
    }
}

void MapTracker::AddGhosts(GameManager& game) {
    // GAME can be entered more than once in a tracker's life; the flag keeps the ghosts from
    // getting second markers.
    if (_ghostsAdded || dynamic_cast<const IModeWithGhosts*>(GameManager::ModeOf(*this)) == nullptr) {
        return;
    }
    _ghostsAdded = true;
    const ColorsConfig* colors = game.Services().colors;
    for (GhostController* ghost : GetScene().FindComponents<GhostController>()) {
        // White is used when the ghost has no recording or there is no colour configuration.
        engine::Color color = engine::Color::White();
        if (const auto recording = ghost->Recording(); recording && colors != nullptr) {
            colors->TryGetColor(recording->RecordingMetadata().spawnPointIdx, color);
        }
        AddMarker(*ghost, color, true);
    }
}

void MapTracker::OnGameStateChange(GameStates state) {
    if (state != GameStates::GAME) {
        return;
    }
    if (GameManager* game = GameManager::Of(*this)) {
        AddGhosts(*game);
    }
    GetGameObject().SetActive(true);
}

void MapTracker::Place(Marker& marker, float along) {
    // Progress may fall slightly outside its range: 1.03 would give -0.03 along the strip, which
    // is held at 0.
    marker.along = std::clamp(along, 0.0f, 1.0f);
    engine::UiImage* icon = marker.icon.Get();
    const engine::RectTransform* start = startPoint.Get();
    const engine::RectTransform* finish = finishPoint.Get();
    if (icon == nullptr || start == nullptr || finish == nullptr) {
        return;
    }
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
        // Interpolates between the two points' lower anchors: with start x 0.1, finish x 0.9 and
        // along 0.25, the icon is anchored at x 0.3. Setting both anchors to that point moves the
        // icon without stretching it.
        const glm::vec2 anchor =
            start->AnchorMin() + (finish->AnchorMin() - start->AnchorMin()) * marker.along;
        rect->SetAnchors(anchor, anchor);
    }
}

void MapTracker::LateUpdate(float /*dt*/) {
    const IModeWithRanking* ranking = Ranking();
    if (ranking == nullptr) {
        return;
    }
    for (Marker& marker : _markers) {
        const RiderView* rider = marker.rider.Get();
        if (rider == nullptr) {
            continue;
        }
        const auto* ghost = marker.ghost ? dynamic_cast<const GhostController*>(rider) : nullptr;
        // A ghost counts as moving while it replays, a rider while its movement isn't disabled.
        // Other markers are skipped and stay where they last were.
        const bool moves =
            marker.ghost ? ghost != nullptr && ghost->IsReplaying() : !rider->MovementDisabed();
        if (!moves) {
            continue;
        }
        // Progress is 0 at the finish and about 1 at the start.
        Place(marker, 1.0f - ranking->GetPlayerProgress(rider));
        if (engine::UiImage* icon = marker.icon.Get()) {
            // Held at 0 or above before the cast, since a negative placement would wrap to a huge
            // unsigned index.
            const int placement = std::max(ranking->GetPlayerPlacement(rider), 0);
            icon->GetTransform().SetSiblingIndex(static_cast<size_t>(placement));
        }
    }
}

}  // namespace game
