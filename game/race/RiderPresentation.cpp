/*
 * Gives riders and ghosts what a player sees and hears of them: body, follow camera, effects,
 * sounds and snow trail. Look names come from saved selections or a ghost's recording, and the
 * assets from a cache filled once per data folder and shared by all riders. Parts are attached
 * independently, so a missing asset leaves out its own part while the rest goes on. Body comes
 * before trail, because the trail's writer looks for the board as it wakes, and camera comes
 * before trail, because the writer takes the camera rig away with the rider.
 */
#include "game/race/RiderPresentation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/TransformsCollection.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameManagerSettings.h"
#include "game/ghosts/GhostController.h"
#include "game/race/track/TrackLayers.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/rider/camera/CameraSetupHelper.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/camera/CameramanProfile.h"
#include "game/rider/fx/RiderFxLibrary.h"
#include "game/rider/fx/Trail.h"
#include "game/rider/sound/PlayerSound.h"
#include "game/rider/sound/RiderSoundLibrary.h"
#include "game/rider/staging/RiderLooks.h"
#include "game/rider/visual/FollowCameraView.h"
#include "game/rider/visual/RiderModel.h"
#include "game/rider/visual/RiderPalette.h"
#include "game/rider/visual/RiderVisual.h"
#include "game/services/PersistentData.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace {

constexpr const char* c_layoutsFile = "Configs/SplitScreenLayouts.json";
constexpr const char* c_effectsFile = "Rider/Fx/Effects.json";
constexpr const char* c_soundsFile = "Rider/Sounds.json";
// Ghosts' effects are seeded apart from the players' (seats 0..3 give 2..5).
constexpr int c_ghostSeedOffset = 6;

// The data every dressed rider shares, loaded once per data folder. A part that
// failed to load is missing (and was logged when it failed).
struct PresentationData {
    std::optional<RiderPalette> palette;
    std::optional<SplitScreenLayouts> layouts;
    std::shared_ptr<const CameramanProfile> camera;
    std::optional<RiderFxLibrary> fx;
    std::optional<RiderSoundLibrary> sounds;
};

// Turns a failed load into an empty optional and a log line, so one bad file costs the riders that
// part and the remaining loads still run.
template <typename T>
std::optional<T> Loaded(engine::AssetResult<T> result, const char* what) {
    if (!result) {
        engine::Log::Error(std::string("Race riders go without their ") + what + ": " + result.Error());
        return std::nullopt;
    }
    return std::move(*result);
}

// Null asks for the main folder, and null comes back when there is none of those either. The cache
// is keyed by the folder's address and is not emptied here, so the returned pointer and the parts
// inside it can be held on to by riders.
const PresentationData* DataFor(const engine::DataFolder* folder) {
    if (folder == nullptr) {
        folder = engine::DataFolder::Main();
    }
    if (folder == nullptr) {
        return nullptr;
    }
    static std::map<const engine::DataFolder*, std::unique_ptr<PresentationData>> cache;
    std::unique_ptr<PresentationData>& entry = cache[folder];
    // The entry is kept even when some of its parts failed, so a bad file is neither read nor
    // logged again for each rider. Changed files are not picked up during the run for the same
    // reason.
    if (!entry) {
        entry = std::make_unique<PresentationData>();
        entry->palette = Loaded(RiderPalette::Load(*folder), "looks");
        entry->layouts =
            Loaded(engine::ConfigFile::Load<SplitScreenLayouts>(*folder, c_layoutsFile), "screen layout");
        if (auto profile = Loaded(CameramanProfile::Load(*folder), "follow camera")) {
            entry->camera = std::make_shared<const CameramanProfile>(std::move(*profile));
        }
        entry->fx = Loaded(RiderFxLibrary::Load(*folder, c_effectsFile), "effects");
        entry->sounds = Loaded(RiderSoundLibrary::Load(*folder, c_soundsFile), "sounds");
    }
    return entry.get();
}

// Counts outside 1 to 4 use the nearest layout: 0 riders get the one-player layout and 6 the
// four-player one. Null means the file has no layout for that count. The result points into the
// cached data.
const SplitScreenConfig* LayoutFor(const SplitScreenLayouts& layouts, int riderCount) {
    switch (std::clamp(riderCount, 1, 4)) {
        case 1:
            return layouts.onePlayer ? &*layouts.onePlayer : nullptr;
        case 2:
            return layouts.twoPlayer ? &*layouts.twoPlayer : nullptr;
        case 3:
            return layouts.threePlayer ? &*layouts.threePlayer : nullptr;
        default:
            return layouts.fourPlayer ? &*layouts.fourPlayer : nullptr;
    }
}

// Finds a part by its name in the rider's TransformsCollection. Null when there is no collection
// or no such part, so callers must check before use.
engine::MeshRenderer* PartRenderer(engine::GameObject& rider, const std::string& name) {
    auto* parts = rider.GetComponentInChildren<TransformsCollection>(true);
    engine::Transform* part = nullptr;
    if (parts == nullptr || !parts->TryGetTransfom(name, part) || part == nullptr) {
        return nullptr;
    }
    return part->GetGameObject().GetComponent<engine::MeshRenderer>();
}

// Lays the rider's snow trail while its board carves the snow, and takes the
// trail and the follow camera rig away with the rider. The trail sits at the
// scene's origin (its marks are in world space). Any rider: a player's, or a
// ghost's from its recorded flags; its setup gives the widths and alphas. Marks go
// under the default board, along the probed ground normal, as dark as the trail's
// opacity (raised at every touchdown) or the animated turn's drag says.
class RiderTrailWriter final : public engine::Component {
  public:
    // The setup is held as a plain pointer, unlike the others. That works because both callers
    // pass the rider itself as its own setup, and this component sits on that rider.
    RiderTrailWriter(RiderView& rider, const RiderSetup& setup, Trail& trail, engine::GameObject* cameraRig)
        : _rider(&rider), _setup(&setup), _trail(&trail), _rig(cameraRig) {}

    void Awake() override {
        // The board is looked up once. If the body is not attached by now, the marks fall back to
        // the rider's own position for good.
        if (engine::MeshRenderer* board = PartRenderer(_rider->GetGameObject(), "BoardRenderer")) {
            _board = &board->GetTransform();
        }
        // Every landing darkens the trail, whether it was a safe one or not.
        _landSub = _rider->Cues().OnLand.Subscribe([this](bool /*safe*/) {
            if (_rider) {
                _extraAlpha = _setup->trailLandAlphaStart;
            }
        });
    }

    void LateUpdate(float dt) override {
        RiderView* rider = _rider.Get();
        Trail* trail = _trail.Get();
        if (rider == nullptr || trail == nullptr || !GetRuntime().DrawsFrames()) {
            return;  // a trail is only seen
        }
        const RiderSetup& setup = *_setup;  // the rider's own values, alive with it
        // Runs before the drawing check, so the extra darkness of a landing keeps fading while no
        // marks are laid. For example, from 1.0 with a decay of 2 per second, a 0.1 second frame
        // leaves 0.8, and it settles at trailMinBaseAlpha.
        _extraAlpha = engine::MathOps::MoveTowards(_extraAlpha, setup.trailMinBaseAlpha,
                                                   setup.trailLandAlphaDecay * dt);
        // Disabled movement does not stop the trail by itself: a rider without control may still
        // be sliding. It stops when the idle pose is forced as well.
        const bool drawing = rider->IsGrounded() && !rider->IsRailing() && !rider->HasFailedLanding() &&
                             (!rider->MovementDisabed() || !rider->ForcedIdlePose());
        if (!drawing) {
            // Forgets the previous mark, so the trail starts afresh at the next touchdown instead
            // of being joined to the place where it left off.
            _lastIndex = -1;
            return;
        }
        const float turn = std::abs(rider->AnimTurnValue());
        // The darker of the two wins; they are not added, so a hard turn just after a landing is
        // no darker than the stronger of them.
        const float alpha = std::max(_extraAlpha, setup.dragTrailAlphaCurve.Evaluate(turn));
        // Blends from the narrow track of a board running straight to the wide one of a board set
        // across. With widths 0.2 and 1.0 and a drag factor of 0.5, the mark is 0.2 + 0.8 * 0.5 =
        // 0.6 wide. The clamp keeps larger drag from widening it further.
        const float width =
            setup.parallelTrailWidth + (setup.perpendicularTrailWidth - setup.parallelTrailWidth) *
                                           std::clamp(rider->GetDragFactor(), 0.0f, 1.0f);
        const engine::Vec3 at = _board ? _board->Position() : rider->GetTransform().Position();
        // The returned index is handed back on the next frame, which is what links successive
        // marks into one strip.
        _lastIndex = trail->AddSkidMark(at, rider->RayNormal(), alpha, _lastIndex, width);
    }

    // Trail and rig are objects of the scene, not children of the rider, so they would stay behind
    // if they were not destroyed here. Either may already be gone, or the rig may never have
    // existed, as for a ghost.
    void OnDestroy() override {
        if (Trail* trail = _trail.Get()) {
            engine::Destroy(trail->GetGameObject());
        }
        if (engine::GameObject* rig = _rig.Get()) {
            engine::Destroy(*rig);
        }
    }

  private:
    engine::Ref<RiderView> _rider;
    const RiderSetup* _setup;
    engine::Ref<Trail> _trail;
    engine::Ref<engine::GameObject> _rig;
    engine::Ref<engine::Transform> _board;  // the default board renderer; none: the rider's position
    engine::Subscription _landSub;
    float _extraAlpha = 0.0f;
    // Index of the mark laid last; -1 when there is none to continue from.
    int _lastIndex = -1;
};

// The rider's trail at the scene's origin, written by a RiderTrailWriter on the rider.
Trail* AttachTrail(RiderView& rider, const RiderSetup& setup, engine::GameObject* cameraRig) {
    engine::GameObject& trailObject = rider.GetScene().CreateObject(rider.Name() + "/SnowTrail");
    auto* trail = trailObject.AddComponent<Trail>();
    rider.GetGameObject().AddComponent<RiderTrailWriter>(rider, setup, *trail, cameraRig);
    return trail;
}

// Keeps a ghost's body and board see-through by the ghost's opacity.
class GhostBodyFade final : public engine::Component {
  public:
    explicit GhostBodyFade(GhostController& ghost) : _ghost(&ghost) {}

    // Collects the renderers once, so the body must be attached before this component. A part that
    // is not found is skipped and the other still fades.
    void Awake() override {
        for (const char* name : {"BodyRenderer", "BoardRenderer"}) {
            if (engine::MeshRenderer* renderer = PartRenderer(GetGameObject(), name)) {
                RiderLooks::ApplyDither(*renderer, 1.0f);
                _renderers.emplace_back(renderer);
            }
        }
        _fadeSub = _ghost->OnFadeValueChange.Subscribe([this](float) { Apply(); });
        // The subscription reports changes alone, so the opacity the ghost has already is applied
        // here.
        Apply();
    }

  private:
    void Apply() {
        // A ghost that is gone counts as fully transparent, so its body is not left standing
        // visible.
        const float opacity = _ghost ? _ghost->Opacity() : 0.0f;
        for (engine::Ref<engine::MeshRenderer>& renderer : _renderers) {
            if (renderer) {
                renderer->Values().SetFloat(engine::MaterialNames::Alpha, opacity);
            }
        }
    }

    engine::Ref<GhostController> _ghost;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    engine::Subscription _fadeSub;
};

// Hangs the visible model on the setup's spin root. Null, with nothing attached, when the palette
// failed to load or the setup has no spin root; callers carry on with the other parts.
RiderPoser* AttachBody(engine::GameObject& rider, const RiderSetup& setup, const PresentationData& data,
                       const std::string& character, const std::string& skin, const std::string& board) {
    if (!data.palette || !setup.spinRoot) {
        return nullptr;
    }
    return &RiderVisual::Attach(rider, setup.spinRoot->GetGameObject(),
                                data.palette->Find(character, skin, board),
                                TrackLayers::Ensure().GroundMask());
}

// Without a layout for this rider count the view fills the whole screen. With one, the slot's
// rectangle is adjusted for the overlay by the game manager, or used as it is when there is no
// manager.
engine::ViewportRect ScreenRect(const GameManager* game, const PresentationData& data, int viewSlot,
                                int riderCount) {
    const SplitScreenConfig* layout = data.layouts ? LayoutFor(*data.layouts, riderCount) : nullptr;
    if (layout == nullptr) {
        return engine::ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    }
    const SplitScreenConfig::RectHolder holder = layout->GetRect(viewSlot);
    return game ? game->AdjustForOverlay(holder) : holder.rect;
}

// Builds the rig as a chain, rig, Pivot, Camera, UICamera, beside the rider in the scene. Without
// a camera profile it returns before making anything and leaves the camera parts as they were,
// which Dress allows for when it passes the rig to the trail.
void AttachCamera(PlayerController& rider, const PresentationData& data, int seat,
                  const engine::ViewportRect& rect, RiderPresentationParts& parts) {
    if (!data.camera) {
        return;
    }
    // The players' private layers must exist before a camera leaves the others' out.
    WorldLayers::EnsureDefined();
    const engine::Transform& me = rider.GetTransform();
    engine::GameObject& rig = rider.GetScene().CreateObject(rider.Name() + "/Cameraman");
    engine::GameObject& pivot = rig.CreateChild("Pivot");
    engine::GameObject& world = pivot.CreateChild("Camera");
    world.AddComponent<CameraSetupHelper>();  // the race's far distance and fog
    // The interface camera rides on the world camera: plates and rings are seen
    // from where the world is, not from the pivot above the rider.
    engine::GameObject& ui = world.CreateChild("UICamera");
    auto* cameraman = rig.AddComponent<Cameraman>();
    cameraman->defaultProfile = data.camera;
    cameraman->heightPivot = &pivot.GetTransform();
    cameraman->myCam = &world.GetTransform();
    cameraman->myUICam = &ui.GetTransform();
    cameraman->targetTransform = &rider.GetTransform();
    // The inverted mask starts the camera with every layer except the players' private ones.
    cameraman->SetBaseDrawnLayers(~WorldLayers::PrivateLayersMask(), 0);
    cameraman->AssignControllerToCamera(&rider, seat);
    // Puts the rig at the rider at once; it was created without a position and would otherwise
    // have to travel there. It comes after the target, profile and transforms are set.
    cameraman->Warp(me.Position(), me.Rotation());
    auto* view = rig.AddComponent<FollowCameraView>();
    view->SetViewport(rect);
    // SetScreenRect later reaches the view through this pointer, which is why the view sits on the
    // same object as the cameraman.
    rider.SetCameramanInstance(cameraman);
    parts.cameraman = cameraman;
    parts.view = view;
}

// The number of ready players, not of all who joined, picks the split-screen layout.
int ReadyRiderCount(const GameManager& game) {
    return static_cast<int>(game.FindAirPlayers([](const AirPlayer& p) { return p.IsReady(); }).size());
}

}  // namespace

RiderPresentation::LookNames RiderPresentation::NamesOf(const AirPlayer& player) {
    const PersistentData& data = player.PersistentStorage();
    return NamesOf(&player.Manager(), data.SelectedCharacterIdx(), data.SelectedColorIdx(),
                   data.SelectedBoardIdx());
}

// Turns saved indices into names. An index out of range leaves its name empty instead of failing,
// and without a manager or its two catalogues all names stay empty.
RiderPresentation::LookNames RiderPresentation::NamesOf(const GameManager* game, int characterIdx,
                                                        int colorIdx, int boardIdx) {
    LookNames names;
    if (game == nullptr || game->Services().characters == nullptr || game->Services().boards == nullptr) {
        return names;
    }
    const SelectableCharactersConfig& characters = game->Characters();
    if (characterIdx >= 0 && characterIdx < characters.Size()) {
        const auto& chosen = characters.Item(characterIdx);
        names.character = chosen.characterName;
        // A colour belongs to its character, so it is checked against that character's own list.
        // With 4 colours, index 7 gives the character's name and an empty skin; an invalid
        // character leaves the skin empty whatever the colour.
        if (colorIdx >= 0 && colorIdx < chosen.Size()) {
            names.skin = chosen.Item(colorIdx).skinName;
        }
    }
    const SelectableBoardsConfig& boards = game->Boards();
    if (boardIdx >= 0 && boardIdx < boards.Size()) {
        names.board = boards.Item(boardIdx).boardName;
    }
    return names;
}

RiderPresentationParts RiderPresentation::Dress(PlayerController& rider, const AirPlayer& player,
                                                int viewSlot) {
    const LookNames names = NamesOf(player);
    return Dress(rider, player.PlayerId(), viewSlot, ReadyRiderCount(player.Manager()), names.character,
                 names.skin, names.board);
}

// Does the dressing from explicit names and counts, so it needs no AirPlayer. Without a data
// folder it logs a warning and returns the parts unfilled; otherwise a missing asset leaves out
// its own part and the rest is still attached.
RiderPresentationParts RiderPresentation::Dress(PlayerController& rider, int seat, int viewSlot,
                                                int riderCount, const std::string& character,
                                                const std::string& skin, const std::string& board,
                                                const engine::DataFolder* folder) {
    RiderPresentationParts parts;
    const PresentationData* data = DataFor(folder);
    if (data == nullptr) {
        engine::Log::Warning("Rider '" + rider.Name() + "' goes undressed: no data folder");
        return parts;
    }
    // The rider is passed twice, as the object to dress and as its own setup. The body goes on
    // first so that the trail's writer can find the board.
    parts.body = AttachBody(rider.GetGameObject(), rider, *data, character, skin, board);
    AttachCamera(rider, *data, seat, ScreenRect(GameManager::Of(rider), *data, viewSlot, riderCount), parts);
    // Each seat gets its own seed: seat 0 multiplies by 2 and seat 3 by 5, below the ghosts'
    // multipliers, which start at 6. The product is unsigned, so overflow simply wraps.
    const std::uint64_t seed = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(seat + 2);
    parts.effects =
        RiderEffects::Attach(rider, data->fx ? &*data->fx : nullptr, data->sounds ? &*data->sounds : nullptr,
                             engine::AudioSystem::Main(), seed);
    // Comes after the camera, because the writer takes over the rig and destroys it with the
    // rider. The rig is null when no camera was made.
    parts.trail = AttachTrail(rider, rider, parts.cameraman ? &parts.cameraman->GetGameObject() : nullptr);
    return parts;
}

// A null result does not always mean an undressed ghost: when only the body could not be made,
// effects and trail are attached all the same. Without a data folder nothing is.
RiderPoser* RiderPresentation::DressGhost(GhostController& ghost, const std::string& character,
                                          const std::string& skin, const std::string& board,
                                          const engine::DataFolder* folder) {
    const PresentationData* data = DataFor(folder);
    if (data == nullptr) {
        return nullptr;
    }
    RiderPoser* body = AttachBody(ghost.GetGameObject(), ghost, *data, character, skin, board);
    // The fade collects the body's renderers as it wakes, so it is added after the body and not at
    // all without one.
    if (body != nullptr) {
        ghost.GetGameObject().AddComponent<GhostBodyFade>(ghost);
    }
    // Its effects, sounds and trail, from what its recording shows; its voices are a ghost's and quieter.
    const std::shared_ptr<const GhostData> recording = ghost.Recording();
    // The recorded spawn place keeps ghosts' seeds apart: place 0 multiplies by 6 and place 2 by
    // 8. A ghost without a recording counts as place 0.
    const int place = recording ? recording->RecordingMetadata().spawnPointIdx : 0;
    const std::uint64_t seed = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(place + c_ghostSeedOffset);
    RiderEffects::Attach(ghost, data->fx ? &*data->fx : nullptr, data->sounds ? &*data->sounds : nullptr,
                         engine::AudioSystem::Main(), seed, GhostController::c_voiceKind,
                         ghost.soundLoudness);
    // A ghost has no follow camera, so there is no rig for the writer to take away.
    AttachTrail(ghost, ghost, nullptr);
    return body;
}

// Reads the look from the recording's header. Without a recording it returns before attaching
// anything, unlike the overload with names, which still gives such a ghost its effects and trail.
RiderPoser* RiderPresentation::DressGhost(GhostController& ghost) {
    const std::shared_ptr<const GhostData> recording = ghost.Recording();
    if (!recording) {
        return nullptr;
    }
    const GhostData::Metadata& header = recording->RecordingMetadata();
    const LookNames names =
        NamesOf(GameManager::Of(ghost), header.characterId, header.colorId, header.boardId);
    return DressGhost(ghost, names.character, names.skin, names.board);
}

// Attaches the body alone: no camera, effects, sounds or trail, and so nothing beside the rider
// that has to be removed with it.
RiderPoser* RiderPresentation::DressShow(PlayerController& rider, const std::string& character,
                                         const std::string& skin, const std::string& board,
                                         const engine::DataFolder* folder) {
    const PresentationData* data = DataFor(folder);
    return data ? AttachBody(rider.GetGameObject(), rider, *data, character, skin, board) : nullptr;
}

// Makes a board without a rider, as a child of the parent. The palette is checked before the child
// is created, so a null result leaves the parent unchanged.
engine::GameObject* RiderPresentation::ShowBoard(engine::GameObject& parent, const std::string& board,
                                                 const engine::DataFolder* folder) {
    const PresentationData* data = DataFor(folder);
    if (data == nullptr || !data->palette) {
        return nullptr;
    }
    // Character and skin are left empty because just the board's mesh is taken from the look's
    // parts.
    const RiderPalette::Look look = data->palette->Find({}, {}, board);
    engine::GameObject& object = parent.CreateChild("Board");
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(RiderModel::DrawParts(look)[RiderModel::Board]);
    renderer->SetMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Lit, "Board"));
    return &object;
}

// Follows the chain from player to rider to cameraman to view, and does nothing if a link is
// missing, such as a rider dressed without a camera profile. The rectangle is used as given, with
// no adjustment for the overlay.
void RiderPresentation::SetScreenRect(AirPlayer& player, const engine::ViewportRect& rect) {
    PlayerController* rider = RiderOf(player);
    Cameraman* cameraman = rider ? rider->CameramanInstance() : nullptr;
    if (auto* view = cameraman ? cameraman->GetGameObject().GetComponent<FollowCameraView>() : nullptr) {
        view->SetViewport(rect);
    }
}

}  // namespace game
