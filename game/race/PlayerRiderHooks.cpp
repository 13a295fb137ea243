/*
 * Builds the table of callbacks through which a racing mode spawns and steers riders without
 * knowing their class. The spawn hooks create a rider from the shared tuning and animation, dress
 * it, put it at its start and leave it frozen. The other hooks receive a plain component, look up
 * the rider behind it and do nothing when there is none. A player's rider is also wired to its
 * player's controls, the course and the rescue, which a show rider does without.
 */
#include "game/race/PlayerRiderHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/GhostRiderSpawn.h"
#include "game/race/RaceHighscores.h"
#include "game/race/RiderCourse.h"
#include "game/race/RiderPresentation.h"
#include "game/race/RiderRescue.h"
#include "game/race/TrackGuide.h"
#include "game/race/tutorial/Objective.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/rider/movement/RiderInput.h"
#include "game/rider/movement/RiderRig.h"
#include "game/services/PersistentData.h"

namespace game {

namespace {

// A player's held controls as the rider reads them. Player records live for the
// whole run, so the rider may hold one.
class AirPlayerRiderInput final : public IRiderInputSource {
  public:
    // Keeps a reference to the player, not a copy of its controls, so each read gives the value of
    // that moment.
    explicit AirPlayerRiderInput(const AirPlayer& player) : _player(player) {}
    float GetHorizontalInput() const override { return _player.GetHorizontalInput(); }
    bool GetJumpInput() const override { return _player.GetJumpInput(); }
    bool GetBoostInput() const override { return _player.GetBoostInput(); }
    bool GetTrickInput() const override { return _player.GetTrickInput(); }

  private:
    const AirPlayer& _player;
};

PlayerController* AsRider(engine::Component& component) {
    return RiderOf(component);
}

// The player's chosen character on the rider, and its board and colour applied (opaque).
void ApplyChosenLooks(PlayerController& rider, const AirPlayer& player) {
    const GameManager* game = &player.Manager();
    // The catalogue is optional: without it the rider keeps what the dressing gave it, and
    // Characters() is not asked.
    if (game->Services().characters == nullptr) {
        return;
    }
    const PersistentData& data = player.PersistentStorage();
    const SelectableCharactersConfig& characters = game->Characters();
    const int character = data.SelectedCharacterIdx();
    // A stored selection may lie outside the catalogue. With 4 characters, 0 to 3 pass, while -1
    // and 4 leave the rider as it is, board and colour included.
    if (character < 0 || character >= characters.Size()) {
        return;
    }
    rider.SetCharacterData(&characters.Item(character));
    rider.OverrideBoard(data.SelectedBoardIdx(), -1.0f);
    rider.OverrideColor(data.SelectedColorIdx(), -1.0f);
}

}  // namespace

std::shared_ptr<const RaceRiderHooks> MakePlayerRiderHooks(
    const PlayerControllerConfig& config, std::shared_ptr<const engine::AnimationControllerData> animation) {
    auto hooks = std::make_shared<RaceRiderHooks>();
    // The hooks capture this pointer and not a copy of the tuning, so the config has to outlive
    // them as well as the riders. The animation is captured as a shared pointer and stays alive
    // with the hooks.
    const PlayerControllerConfig* tuning = &config;
    hooks->spawn = [tuning, animation](AirPlayer& player, engine::Transform& spawnPoint,
                                       int viewSlot) -> engine::Component* {
        engine::Scene& scene = spawnPoint.GetGameObject().GetScene();
        // The rider goes into the spawn point's own scene, at its position and heading.
        PlayerController& rider =
            RiderRig::Create(scene, *tuning, spawnPoint.Position(), spawnPoint.Rotation(), animation);
        RiderPresentation::Dress(rider, player, viewSlot);
        ApplyChosenLooks(rider, player);
        // Each rider draws its own seed from the game's generator, so riders do not share one
        // random sequence. Without a generator the rider keeps the seed it has.
        if (engine::Random* random = player.Manager().Services().random) {
            rider.SetRandomSeed(random->Bits());
        }
        rider.GetGameObject().AddComponent<RiderInputFeed>(std::make_shared<AirPlayerRiderInput>(player));
        // The board settles toward the way down the course; a player stuck on it or gone off it is put
        // back at its last checkpoint.
        const TrackGuide* guide = TrackGuide::Current();
        // On a track without a guide the component is still added, with no line and an edge width
        // of 0.
        rider.GetGameObject().AddComponent<RiderCourse>(guide ? guide->line : nullptr,
                                                        guide ? guide->description.edgeWidth : 0.0f);
        rider.GetGameObject().AddComponent<RiderRescue>();
        // What the lessons of a tutorial track ask of the rider (its HUD shows it).
        rider.GetGameObject().AddComponent<TutorialObjective>();
        // From here on the player leads to this rider, which is how code that starts from the
        // player finds it.
        player.AssignController(&rider);
        // The start is set before the reset, and the two freezes come last, so the rider waits at
        // its spawn point until the mode enables movement.
        rider.startPos = &spawnPoint;
        rider.ResetPosition(false);
        rider.SetMovementDisabed(true);
        rider.SetIsKinematic(true);
        return &rider;
    };
    hooks->setMovementEnabled = [](engine::Component& component, bool enabled) {
        if (PlayerController* rider = AsRider(component)) {
            // The rider's flag is the opposite of the argument: enabled = true clears the disabled
            // state. The kinematic state is not touched here.
            rider->SetMovementDisabed(!enabled);
        }
    };
    // The standings ask it of every rider they track, the ghosts among them.
    hooks->seated = [](const engine::Component& component) {
        // Looked up as a view, which ghosts have too; a component that is no rider counts as not
        // seated.
        const RiderView* rider = RiderViewOf(component);
        return rider && rider->Seated();
    };
    hooks->setRecordingStartSlot = [](engine::Component& rider, int slot) {
        RaceHighscores::PrepareRecording(rider, slot);
    };
    hooks->cheer = [](engine::Component& component) {
        if (PlayerController* rider = AsRider(component)) {
            rider->PlayGesture(PlayerController::Gesture::cheer);
        }
    };
    hooks->setGoofy = [](engine::Component& component, bool goofy) {
        if (PlayerController* rider = AsRider(component)) {
            rider->SetIsGoofy(goofy);
        }
    };
    hooks->spawnShowRider = [tuning, animation](engine::Transform& at, int character, int color,
                                                int board) -> engine::Component* {
        engine::Scene& scene = at.GetGameObject().GetScene();
        // Built like a player's rider, but with no input feed, course, rescue or objective and
        // assigned to no player, so no player's controls reach it.
        PlayerController& rider = RiderRig::Create(scene, *tuning, at.Position(), at.Rotation(), animation);
        // The look arrives as catalogue indices, while the dressing works with names, so they are
        // translated first.
        const RiderPresentation::LookNames names =
            RiderPresentation::NamesOf(GameManager::Of(rider), character, color, board);
        RiderPresentation::DressShow(rider, names.character, names.skin, names.board);
        if (const GameManager* game = GameManager::Of(rider); game && game->Services().characters) {
            const SelectableCharactersConfig& characters = game->Characters();
            // The character data is set only for an index within the catalogue; otherwise the
            // rider is still returned, dressed by the names found above.
            if (character >= 0 && character < characters.Size()) {
                rider.SetCharacterData(&characters.Item(character));
            }
        }
        rider.startPos = &at;
        rider.ResetPosition(false);
        rider.SetMovementDisabed(true);
        rider.SetIsKinematic(true);
        return &rider;
    };
    hooks->spawnGhost = [tuning, animation](std::shared_ptr<const GhostData> recording,
                                            engine::Transform& spawnPoint) {
        // The recording is handed on to the ghost, while the animation stays shared with the
        // riders spawned later.
        return SpawnGhostRider(spawnPoint, *tuning, std::move(recording), animation);
    };
    return hooks;
}

}  // namespace game
