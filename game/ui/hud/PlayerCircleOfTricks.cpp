/*
 * Turns one rider's current trick and pose into a ring that follows the rider, leaving the rules
 * to CircleOfTricks. Awake fills in the parts that are not set yet, and the first LateUpdate that
 * finds a rider in pc subscribes to its events and detaches the ring. After that LateUpdate moves
 * the ring, steps the logic and then draws, so the picture matches the inputs of the same frame.
 * Rider events go straight to the logic. The callbacks kept in _subs capture this object, so they
 * must not outlive it.
 */
#include "game/ui/hud/PlayerCircleOfTricks.h"

#include "engine/assets/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteCache.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/services/WorldLayers.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/hud/Present.h"

namespace game {
namespace {

void Show(engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->GetGameObject().SetActive(shown);
    }
}

}  // namespace

// Each part is searched for only while its reference is empty, so a part assigned beforehand is
// kept.
void PlayerCircleOfTricks::Awake() {
    engine::GameObject& root = GetGameObject();
    if (!cvsGroup) {
        cvsGroup = GetComponent<engine::OpacityGroup>();
    }
    if (!circleOfTricks) {
        circleOfTricks = FindPart<engine::UiImage>(root, "TrickRing");
    }
    if (!circleOfTricksBg) {
        circleOfTricksBg = FindPart<engine::UiImage>(root, "Background");
    }
    if (!circleOfGrabs) {
        circleOfGrabs = FindPart<engine::UiImage>(root, "PoseRing");
    }
    if (!poseDurationFillImage) {
        poseDurationFillImage = FindPart<engine::UiImage>(root, "PoseGauge/Fill");
    }
    if (!poseDurationFillObject) {
        poseDurationFillObject = root.Find("PoseGauge");
    }
    if (!trickIcon) {
        trickIcon = FindPart<engine::UiImage>(root, "TrickIcon");
    }
    // The animation is looked up when the event fires, so a ring without one simply does not pop.
    _subs.push_back(_logic.OnScalePop.Subscribe([this] {
        if (auto* pop = GetComponent<ScaleCurveAnimation>()) {
            pop->Play();
        }
    }));
}

// A negative layer leaves the whole tree on the layers it has.
void PlayerCircleOfTricks::SetWorldLayers(int playerId) {
    const int layer = WorldLayers::GetWorldUILayer(playerId);
    if (layer >= 0) {
        GetGameObject().SetLayerRecursively(layer);
    }
}

void PlayerCircleOfTricks::ApplyGameState(GameStates state) {
    _racing = state == GameStates::GAME;
}

// Runs once, guarded by _init: a second run would subscribe to everything twice and take a wrong
// offset.
void PlayerCircleOfTricks::SetUp(RiderView& rider) {
    // The offset has to be read before the parent is dropped, because without a parent the local
    // position is the world position.
    _logic.SetOffset(GetTransform().LocalPosition());
    GetTransform().SetParent(nullptr, true);  // follows by itself from now on
    _subs.push_back(rider.OnLand.Subscribe([this](bool safe) { _logic.OnLand(safe); }));
    _subs.push_back(rider.OnTrickSuccess.Subscribe(
        [this](const TrickConfig*, const PoseConfig*, float) { _logic.OnTrickSuccess(); }));
    _subs.push_back(rider.OnMovementStatusChange.Subscribe(
        [this](bool enabled) { _logic.OnMovementStatusChange(enabled); }));
    // Snap gives the position at once, without the time step that Follow takes. The rider is
    // fetched through pc because this callback runs long after SetUp's parameter is gone.
    _subs.push_back(rider.OnReset.Subscribe([this] {
        if (RiderView* r = pc.Get()) {
            GetTransform().SetPosition(_logic.Snap(r->GetTransform().Position()));
        }
    }));
    _subs.push_back(rider.OnDestroyController.Subscribe([this] { engine::Destroy(&GetGameObject()); }));
    // Movement may have been disabled before the subscription existed, so that state is handed
    // over here.
    if (rider.MovementDisabed()) {
        _logic.OnMovementStatusChange(false);
    }
    if (GameManager* game = GameManager::Of(*this)) {
        _subs.push_back(
            game->OnGameStateChange.Subscribe([this](GameStates state) { ApplyGameState(state); }));
        // The state already in force is applied too; otherwise _racing would keep its initial true
        // until the next change.
        ApplyGameState(game->GameState());
        const AirPlayer* owner = game->FindAirPlayer(
            [&rider](const AirPlayer& player) { return player.PlayerController() == &rider; });
        SetWorldLayers(owner != nullptr ? owner->PlayerId() : -1);
    }
    _init = true;
}

void PlayerCircleOfTricks::LateUpdate(float dt) {
    RiderView* rider = pc.Get();
    // Before SetUp an empty pc means that no rider has been assigned yet, so the ring waits.
    // Afterwards it means the rider is gone, and the ring, which no longer has a parent, removes
    // itself.
    if (rider == nullptr) {
        if (_init) {
            engine::Destroy(&GetGameObject());
        }
        return;
    }
    if (!_init) {
        SetUp(*rider);
    }
    const engine::Transform* camera = rider->CameraInstanceUI();
    if (camera == nullptr) {
        return;  // nobody to show it to (the rider's camera is gone): the ring rests
    }
    GetTransform().SetPosition(_logic.Follow(GetTransform().Position(), rider->GetTransform().Position(),
                                             camera->Position(), camera->Forward(), dt));
    GetTransform().SetRotation(camera->Rotation());  // faces the interface camera
    CircleOfTricksInputs inputs;
    inputs.trick = rider->CurrentTrick();
    inputs.trickCompleteness = rider->GetCurrentTrickCompletenessRatio();
    inputs.pose = rider->CurrentPose();
    inputs.remainingPose = rider->GetRemainingPoseValue();
    inputs.seated = rider->Seated();
    _logic.Step(dt, inputs);
    Draw();
    // The look is read after Step, so the icon comes and goes in the same frame as the trick ring.
    ShowTrickIcon(inputs.trick != nullptr ? inputs.trick->icon : std::string(), _logic.Look().trickRingShown);
}

void PlayerCircleOfTricks::ShowTrickIcon(const std::string& iconPath, bool shown) {
    engine::UiImage* icon = trickIcon.Get();
    if (icon == nullptr) {
        return;
    }
    // The texture is touched only when the path differs from the one shown, so holding a trick
    // does not load its icon every frame.
    if (iconPath != _iconPath) {
        _iconPath = iconPath;
        const engine::DataFolder* data = engine::DataFolder::Main();
        // No data folder, an empty path and a missing file all become an error result, so the one
        // check below covers them together with a failed load.
        auto texture = data != nullptr && !iconPath.empty() && data->Exists(iconPath)
                           ? engine::SpriteCache::Shared().Load(*data, iconPath)
                           : engine::AssetResult<engine::TexturePtr>(engine::AssetError{"no icon"});
        if (texture) {
            icon->SetTexture(*texture);
        } else {
            _iconPath.clear();  // nothing to show: the ring alone
        }
    }
    // An empty _iconPath means the current trick has no picture, which keeps the previous trick's
    // texture from showing.
    icon->GetGameObject().SetActive(shown && !_iconPath.empty());
}

void PlayerCircleOfTricks::Draw() {
    const CircleOfTricksLook& look = _logic.Look();
    if (engine::OpacityGroup* group = cvsGroup.Get()) {
        // Outside the race only the opacity drops to 0. The object stays active, so LateUpdate
        // keeps running and the logic stays current.
        group->SetAlpha(look.groupShown && _racing ? look.groupAlpha : 0.0f);
    }
    if (engine::UiImage* ring = circleOfTricks.Get()) {
        Show(ring, look.trickRingShown);
        ring->SetFillAmount(look.trickFill);
        ring->SetColor(look.trickColor);
    }
    if (engine::UiImage* background = circleOfTricksBg.Get()) {
        background->SetColor(look.backgroundColor);
    }
    if (engine::UiImage* poses = circleOfGrabs.Get()) {
        Show(poses, look.poseRingShown);
        poses->SetColor(look.poseRingColor);
    }
    if (engine::GameObject* gauge = poseDurationFillObject.Get()) {
        gauge->SetActive(look.poseGaugeShown);
    }
    if (engine::UiImage* fill = poseDurationFillImage.Get()) {
        fill->SetFillAmount(look.poseGaugeFill);
    }
}

}  // namespace game
