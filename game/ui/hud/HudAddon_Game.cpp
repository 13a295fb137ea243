/*
 * Ties the race overlay to the game manager's events. Start subscribes to state and mode changes;
 * INIT builds the HUDs, rings, plates, banners and progress strip, GAME adds plates to the ghosts,
 * and END or RESET takes the HUDs and strip down. Subscriptions live in three lists by lifetime:
 * the component's, the current mode's and the current race's. Race handlers hold an engine::Ref to
 * their target and test it before use, because scene objects can go before the subscription does.
 */
#include "game/ui/hud/HudAddon_Game.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/content/ColorsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/FinishLine.h"
#include "game/race/ModeWithPodium.h"
#include "game/race/tutorial/Objective.h"
#include "game/rider/RiderOf.h"
#include "game/rider/props/Checkpoint.h"
#include "game/rider/props/SkiLift.h"  // the line keeps references to its lifts
#include "game/services/WorldLayers.h"
#include "game/ui/hud/PlayerCircleOfTricks.h"
#include "game/ui/plates/FinishBannerSigns.h"
#include "game/ui/plates/MultiworldNameplatePanel.h"

namespace game {

namespace {

// Players that are ready and have a controller, in the manager's order. BuildRaceHud uses the
// position in this list, not the seat number, to pick a screen rectangle.
std::vector<AirPlayer*> RidingPlayers(const GameManager& game) {
    return game.FindAirPlayers([](const AirPlayer& p) { return p.IsReady() && p.PlayerController(); });
}

}  // namespace

void HudAddon_Game::Start() {
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        return;
    }
    _subs.push_back(game->OnGameStateChange.Subscribe([this](GameStates s) { OnGameStateChange(s); }));
    _subs.push_back(game->OnModeChanged.Subscribe([this](GameMode& mode) { OnModeChanged(mode); }));
    // A mode that was set before this subscription raises no event here, so it is passed to
    // OnModeChanged by hand.
    if (GameMode* mode = GameManager::ModeOf(*this)) {
        OnModeChanged(*mode);
    }
}

void HudAddon_Game::OnDestroy() {
    // The handlers capture this, so they are dropped before the component goes.
    _subs.clear();
    _modeSubs.clear();
    DestroyRaceHud();
}

void HudAddon_Game::OnModeChanged(GameMode& mode) {
    // Dropping the previous mode's subscriptions first keeps a finish from being reported by two
    // modes.
    _modeSubs.clear();
    // The HUD is looked up by seat when the event fires, not kept from subscription time, because
    // HUDs are rebuilt for each race. A player without a HUD is passed over.
    auto showEndScreen = [this](AirPlayer& player, int rank) {
        const int seat = player.PlayerId();
        PlayerHud* hud = _huds.FindPlayerHud([seat](const PlayerHud& h) {
            return h.TargetAirPlayer().has_value() && h.TargetAirPlayer()->playerId == seat;
        });
        if (hud != nullptr) {
            hud->DisplayEndScreen(rank);
        }
    };
    // A mode with a podium shows the finish panel once the rider stands on its place.
    if (auto* podium = dynamic_cast<IModeWithPodium*>(&mode)) {
        _modeSubs.push_back(podium->OnPlayerArrivedAtEnd.Subscribe(showEndScreen));
        // Leaving here skips the finish event below, which would otherwise open the panel before
        // the rider is on the podium.
        return;
    }
    _modeSubs.push_back(
        mode.onPlayerFinishedRace.Subscribe([showEndScreen](AirPlayer& player, bool finished, int rank) {
            // The event also carries a finished flag of false; such a player gets no end screen.
            if (finished) {
                showEndScreen(player, rank);
            }
        }));
}

void HudAddon_Game::OnGameStateChange(GameStates state) {
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr) {
        return;
    }
    switch (state) {
        case GameStates::INIT:
            BuildRaceHud(*game);
            break;
        case GameStates::GAME:
            DressGhosts(*game);
            break;
        case GameStates::END:
        // END and RESET may both arrive for one race. The second teardown finds empty lists and an
        // empty reference, and does nothing.
        case GameStates::RESET:
            DestroyRaceHud();
            break;
        default:
            break;
    }
}

void HudAddon_Game::BuildRaceHud(GameManager& game) {
    // Clearing first means a second INIT without an END between them replaces the race HUD instead
    // of stacking another on top.
    DestroyRaceHud();
    // Plates, rings and signs go on the players' private interface layers: without
    // them every copy would land on the shared layer and every player see them all.
    WorldLayers::EnsureDefined();
    const std::vector<AirPlayer*> riders = RidingPlayers(game);
    const int count = static_cast<int>(riders.size());
    // The seat list is completed before the loop below, since each rider's plates need the seats
    // of all viewers, including riders that come later in the list.
    std::vector<int> seats;
    for (const AirPlayer* player : riders) {
        seats.push_back(player->PlayerId());
    }
    // The countdown works in whole seconds, rounded down: a start wait of 3.7 gives 3.
    const int startSeconds = static_cast<int>(std::floor(game.Settings().startWaitTime));
    // The rectangle follows the list index: riders in seats 0 and 2 take rectangles 0 and 1 of 2.
    // A rider skipped below still uses up its index, so the others keep their places.
    for (int i = 0; i < count; ++i) {
        AirPlayer& player = *riders[static_cast<size_t>(i)];
        // The same rectangle the manager gives the rider's cameras.
        const engine::ViewportRect rect = game.AdjustForOverlay(game.GetCurrentRectConfig(i, count));
        auto* rider = RiderViewOf(player);
        if (rider == nullptr) {
            continue;
        }
        // In the track's scene: whatever ends the race without a state change takes them along.
        PlayerHud* hud = _huds.Add(rider->GetScene(), player, rect, startSeconds, {});
        if (hud == nullptr) {
            continue;
        }
        // The HUD lives in the track's scene and can vanish without a state change, so the handler
        // holds a Ref and checks it on each checkpoint.
        engine::Ref<PlayerHud> target(hud);
        _raceSubs.push_back(rider->OnCheckpoint.Subscribe([target](const Checkpoint* gate) {
            if (PlayerHud* h = target.Get(); h != nullptr && gate != nullptr) {
                h->CheckpointPassed(gate->checkpointOrder, gate->textMessage);
            }
        }));
        FollowObjective(*hud, *rider);
        DressRider(*rider, player, seats);
    }
    // Banners and strip are made once per race, not per rider, in the scene of the first rider in
    // the list.
    if (!riders.empty()) {
        if (auto* rider = RiderViewOf(*riders.front())) {
            PutUpBanners(rider->GetScene(), seats);
            SetUpTracker(game, rider->GetScene());
        }
    }
}

// The rider's objective (a tutorial track's lesson) on the HUD's objective line, as it changes.
void HudAddon_Game::FollowObjective(PlayerHud& hud, RiderView& rider) {
    Objective* objective = rider.GetGameObject().GetComponent<Objective>();
    if (objective == nullptr) {
        return;
    }
    engine::Ref<PlayerHud> target(&hud);
    _raceSubs.push_back(objective->onHudObjectiveUpdate.Subscribe([target](const std::string& text) {
        if (PlayerHud* h = target.Get()) {
            h->SetObjectiveText(text);
        }
    }));
    // The event reports later changes; a text set before the subscription has to be copied now or
    // the line would stay blank until the next one.
    if (!objective->Text().empty()) {
        hud.SetObjectiveText(objective->Text());
    }
}

// Makes the strip when the running mode ranks riders, asks for position tracking and the strip's
// template is valid. Otherwise _tracker stays empty and Tracker() returns null.
void HudAddon_Game::SetUpTracker(GameManager& game, engine::Scene& scene) {
    const auto* ranking = dynamic_cast<const IModeWithRanking*>(game.RunningMode());
    if (ranking == nullptr || !ranking->RequiresMapPositionTracking() || !_assets.mapTracker.IsValid()) {
        return;
    }
    engine::GameObject& strip = _assets.mapTracker.Instantiate(scene);
    if (auto* canvas = strip.GetComponent<engine::Canvas>()) {
        // The strip is shared by all players, so it is freed from a camera and given the full 0 to
        // 1 rectangle, passed through the same overlay adjustment as the riders' HUDs.
        canvas->SetCameraBound(false);
        SplitScreenConfig::RectHolder whole;
        whole.rect = {0.0f, 0.0f, 1.0f, 1.0f};
        canvas->SetViewport(game.AdjustForOverlay(whole));
    }
    auto* tracker = strip.AddComponent<MapTracker>();
    // Set before Presetup, which creates the rider markers at once; without the prefab they would
    // have no icons.
    tracker->iconPrefab = &_assets.mapMarker;
    tracker->Presetup(game);
    _tracker = tracker;
}

void HudAddon_Game::PutUpBanners(engine::Scene& scene, const std::vector<int>& seats) {
    for (FinishLine* line : scene.FindComponents<FinishLine>()) {
        auto* signs = line->GetGameObject().GetComponentInChildren<FinishBannerSigns>();
        // Signs left on the line from an earlier race are reused and set up again for the present
        // seats, so restarts don't pile up children.
        if (signs == nullptr) {
            signs = line->GetGameObject().CreateChild("BannerSigns").AddComponent<FinishBannerSigns>();
            signs->signPrefab = &_assets.nameplate;
        }
        signs->SetupForSeats(*line, seats);
    }
}

void HudAddon_Game::DressRider(RiderView& rider, AirPlayer& player, const std::vector<int>& viewerSeats) {
    // Both belong to the rider and go with it; a rider dressed before keeps its own.
    engine::GameObject& body = rider.GetGameObject();
    if (body.GetComponentInChildren<PlayerCircleOfTricks>() == nullptr) {
        engine::GameObject& ring = _assets.circleOfTricks.Instantiate(rider.GetTransform());
        ring.AddComponent<PlayerCircleOfTricks>()->pc = &rider;
    }
    if (body.GetComponentInChildren<MultiworldNameplatePanel>() == nullptr) {
        auto& panel = *body.CreateChild("Nameplates").AddComponent<MultiworldNameplatePanel>();
        panel.multiWorldNameplatePrefab = &_assets.nameplate;
        // An empty function when the running mode ranks no one.
        panel.placement = RunningModePlacement(player.Manager());
        panel.SetupForPlayer(rider, HudPlayer::From(player), viewerSeats);
    }
}

// Gives each ghost that has a recording one panel, shown to the riding seats. Null ghosts, ghosts
// without a recording and ghosts that already carry a panel are passed over, so reaching GAME
// twice adds nothing.
void HudAddon_Game::DressGhosts(GameManager& game) {
    const auto* mode = dynamic_cast<const IModeWithGhosts*>(game.RunningMode());
    if (mode == nullptr) {
        return;
    }
    std::vector<int> seats;
    for (const AirPlayer* player : RidingPlayers(game)) {
        seats.push_back(player->PlayerId());
    }
    const ColorsConfig* colors = game.Services().colors;
    for (GhostController* ghost : mode->Ghosts()) {
        const std::shared_ptr<const GhostData> recording = ghost ? ghost->Recording() : nullptr;
        if (!recording ||
            ghost->GetGameObject().GetComponentInChildren<MultiworldNameplatePanel>(true) != nullptr) {
            continue;
        }
        // The recorded player's name in the colour of the seat it raced from.
        engine::Color color = engine::Color::White();
        if (colors != nullptr) {
            colors->TryGetColor(recording->RecordingMetadata().spawnPointIdx, color);
        }
        auto& panel =
            *ghost->GetGameObject().CreateChild("Nameplates").AddComponent<MultiworldNameplatePanel>();
        panel.multiWorldNameplatePrefab = &_assets.nameplate;
        panel.placement = RunningModePlacement(game);
        panel.SetupForGhost(*ghost, recording->RecordingMetadata().playerName, color,
                            ghost->VisibilityValue(), seats);
        engine::Ref<MultiworldNameplatePanel> target(&panel);
        // Setup above takes the ghost's present visibility; this passes on later changes. Being a
        // race subscription, it ends in DestroyRaceHud.
        _raceSubs.push_back(ghost->OnFadeValueChange.Subscribe([target](float fade) {
            if (MultiworldNameplatePanel* plates = target.Get()) {
                plates->OnGhostFadeChange(fade);
            }
        }));
    }
}

void HudAddon_Game::DestroyRaceHud() {
    // Subscriptions go first, so no race event reaches a HUD while it is being torn down. Rings,
    // plates and banners are left alone here, as they hang on the riders, ghosts and finish lines.
    _raceSubs.clear();
    _huds.Clear();
    if (MapTracker* tracker = _tracker.Get()) {
        engine::Destroy(&tracker->GetGameObject());
    }
    _tracker.Reset();
}

}  // namespace game
