/*
 * Shows one player's prizes one by one on a small stage, hiding each change behind a black panel.
 * Initialize binds the player, the prizes and the screen region, and StartSequence shows the first
 * prize. Each prize goes through the same chain: fade to black, swap the content, fade back, then
 * play the gesture and show the prompt. Next moves on to the following prize or, after the last,
 * to Terminate, which fades to black and reports the end. Fades run as a single routine, and
 * _fading keeps Next from acting in the middle of one.
 */
#include "game/race/PrizePodiumPlace.h"

#include <algorithm>

#include "engine/assets/DataFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/ColorsConfig.h"
#include "game/content/CongratulatoryPrize.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/race/RiderPresentation.h"
#include "game/rider/PlayerController.h"
#include "game/rider/RiderOf.h"
#include "game/services/WorldLayers.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::UiText>& text, const std::string& value) {
    if (engine::UiText* t = text.Get()) {
        t->SetText(value);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// The track's picture on the card (nothing when the file is missing).
void ShowPicture(engine::UiImage& image, const std::string& path) {
    const engine::DataFolder* data = engine::DataFolder::Main();
    if (path.empty() || data == nullptr || !data->Exists(path)) {
        return;
    }
    if (auto texture = engine::SpriteCache::Shared().Load(*data, path)) {
        image.SetTexture(*texture);
        // A white tint leaves the picture's own colours unchanged.
        image.SetColor(engine::Color::White());
    } else {
        engine::Log::Warning(texture.Error());
    }
}

// A player's seat while playing, else the one the player last sat in.
int SeatOf(const AirPlayer& player) {
    return player.PlayerId() >= 0 ? player.PlayerId() : player.AssignedPlayerId();
}

}  // namespace

// The flag also covers the frame a fade still waits after the panel has reached its end. A panel
// filled to 0.4 counts as busy even without the flag, while one resting at 0 or 1 does not.
bool PrizePodiumPlace::Busy() const {
    const engine::UiImage* panel = transitionToBlackPanel.Get();
    return _fading || (panel != nullptr && panel->FillAmount() > 0.0f && panel->FillAmount() < 1.0f);
}

void PrizePodiumPlace::Initialize(AirPlayer& ap, std::vector<const IUnlockable*> unlockables, int idx,
                                  int splitScreenPlayerCount) {
    _player = &ap;
    _unlockables = std::move(unlockables);
    _curentPrizeIdx = 0;
    if (engine::UiImage* panel = transitionToBlackPanel.Get()) {
        panel->GetGameObject().SetActive(true);
        // The stage begins fully covered, so the first prize's fade to black has nothing left to
        // fill and the empty stage is not seen.
        panel->SetFillAmount(1.0f);
    }
    SetShown(continuePrompt, false);
    const engine::Color color = ap.Color();
    if (engine::UiText* name = playerNameText.Get()) {
        name->SetText(ap.Nickname());
        name->SetColor(color);
    }
    // White is the starting value when there is no colour config; the seat's colour replaces it
    // when the config has one.
    engine::Color background = engine::Color::White();
    if (colorsConfig != nullptr) {
        colorsConfig->TryGetColor(SeatOf(ap), background);
    }
    // The image receives the colour with zero alpha, so it is transparent at first.
    background.a = 0.0f;
    if (engine::UiImage* image = colorableBackground.Get()) {
        image->SetColor(background);
    }
    if (engine::ParticleEmitter* colored = coloredFx.Get()) {
        colored->SetStartColor(color);
    }
    const GameManager& game = ap.Manager();
    // The count is raised to at least 1, so the screen is never divided for zero players. Both
    // cameras get the same rectangle, which keeps the interface over its own stage.
    const engine::ViewportRect rect =
        game.AdjustForOverlay(game.GetCurrentRectConfig(idx, std::max(1, splitScreenPlayerCount)));
    for (engine::Camera* camera : {worldCamera.Get(), worldCameraUI.Get()}) {
        if (camera != nullptr) {
            camera->SetViewport(rect);
        }
    }
    SetWorldLayers(ap);
}

void PrizePodiumPlace::SetWorldLayers(const AirPlayer& ap) {
    // The layers have to be defined before they are looked up by seat.
    WorldLayers::EnsureDefined();
    const int seat = SeatOf(ap);
    _worldLayer = WorldLayers::GetWorldLayer(seat);
    _worldLayerUI = WorldLayers::GetWorldUILayer(seat);
    if (engine::Camera* camera = worldCamera.Get(); camera && _worldLayer >= 0) {
        // Takes all private layers out of the mask and puts this seat's own back. For layer 10, 1u
        // << 10 adds just that bit, so the camera sees the shared world and its own prizes but not
        // those of the stages beside it. A negative layer would make the shift invalid, hence the
        // check.
        camera->SetCullingMask((~WorldLayers::PrivateLayersMask()) | (1u << _worldLayer));
    }
    if (engine::Camera* camera = worldCameraUI.Get(); camera && _worldLayerUI >= 0) {
        // The interface camera draws this one layer and nothing of the world.
        camera->SetCullingMask(1u << _worldLayerUI);
    }
    // The stage's interface goes with the player's interface layer, its effects with
    // the player's world.
    if (engine::UiText* name = playerNameText.Get(); name && _worldLayerUI >= 0) {
        // The layer is set from the canvas downwards, so everything on it moves along with the
        // name.
        if (auto* canvas = name->GetGameObject().GetComponentInParent<engine::Canvas>()) {
            canvas->GetGameObject().SetLayerRecursively(_worldLayerUI);
        }
    }
    for (engine::ParticleEmitter* emitter : {fx.Get(), coloredFx.Get()}) {
        if (emitter != nullptr && _worldLayer >= 0) {
            emitter->GetGameObject().SetLayerRecursively(_worldLayer);
        }
    }
}

// False means that there is no prize to show and no fade was started, so the caller must not wait
// for this stage. With prizes, the callback is kept until Terminate has faded to black.
bool PrizePodiumPlace::StartSequence(std::function<void()> onPodiumTerminated) {
    _running = true;
    if (_player != nullptr) {
        _player->RefreshControllerView();
    }
    _onTerminated = std::move(onPodiumTerminated);
    if (_unlockables.empty()) {
        return false;
    }
    DisplayPrize();
    return true;
}

// Returns whether the command was used. With three prizes, the first two calls show index 1 and 2,
// and the third raises the index to 3 and ends the stage. Calls during a fade are refused, so no
// prize can be skipped before it was seen.
bool PrizePodiumPlace::Next() {
    if (!_running || Busy()) {
        return false;
    }
    ++_curentPrizeIdx;
    if (_curentPrizeIdx < static_cast<int>(_unlockables.size())) {
        DisplayPrize();
    } else {
        Terminate();
    }
    return true;
}

// May come in the middle of a prize's fade, when the player leaves. The new fade then replaces the
// running one, and the prize that was about to appear is dropped. Clearing _running first makes a
// second call do nothing.
void PrizePodiumPlace::Terminate() {
    if (!_running) {
        return;
    }
    _running = false;
    SetShown(continuePrompt, false);
    StartFade(true, [this] {
        // The callback is taken out of the member before it is called, so it runs at most once
        // even if it leads back into this stage.
        if (std::function<void()> done = std::move(_onTerminated)) {
            _onTerminated = nullptr;
            done();
        }
    });
}

void PrizePodiumPlace::OnDestroy() {
    ClearShown();
}

// ---------------------------------------------------------------- showing a prize

void PrizePodiumPlace::DisplayPrize() {
    SetShown(continuePrompt, false);
    if (engine::UiImage* panel = transitionToBlackPanel.Get()) {
        panel->SetFillClockwise(true);
    }
    // The swap happens in this callback, when the panel is full. The index is read there and not
    // captured; it is still the same, because Next refuses to move on while the fade runs.
    StartFade(true, [this] {
        const int count = static_cast<int>(_unlockables.size());
        const IUnlockable& prize = *_unlockables[static_cast<size_t>(_curentPrizeIdx)];
        SetText(prizeText, prize.UnlockMessage());
        // The counter reads "2/3" for the second of three prizes and stays blank for a single one.
        SetText(prizesCountText, count > 1 ? std::to_string(_curentPrizeIdx + 1) + "/" + std::to_string(count)
                                           : std::string{});
        // Must come before ShowPrize: it destroys the previous prize's objects and clears
        // _afterReveal, both of which ShowPrize fills anew.
        ClearShown();
        ShowPrize(prize);
        if (engine::UiImage* panel = transitionToBlackPanel.Get()) {
            // The fill direction is reversed between the two fades; DisplayPrize sets it back for
            // the next prize.
            panel->SetFillClockwise(false);
        }
        StartFade(false, [this] { AfterReveal(); });
    });
}

void PrizePodiumPlace::AfterReveal() {
    // Moved out and cleared before the call, so a gesture is played once and cannot carry over to
    // the next prize. It is empty for boards and tracks.
    if (std::function<void()> gesture = std::move(_afterReveal)) {
        _afterReveal = nullptr;
        gesture();
    }
    // By now the fade is over and Next accepts a command, so the prompt does not appear before it
    // can be answered.
    SetShown(continuePrompt, true);
    for (engine::ParticleEmitter* emitter : {fx.Get(), coloredFx.Get()}) {
        if (emitter != nullptr) {
            emitter->Play(true);
        }
    }
}

engine::Component* PrizePodiumPlace::ShowRiderOfLook(int character, int color, int board) {
    engine::Transform* at = spawnPoint.Get();
    if (at == nullptr || !showRider) {
        return nullptr;
    }
    engine::Component* rider = showRider(*at, character, color, board);
    if (rider == nullptr) {
        return nullptr;
    }
    // Registered at once, so the next prize or the end of the stage removes the rider.
    Keep(rider->GetGameObject());
    return rider;
}

void PrizePodiumPlace::ShowPrize(const IUnlockable& prize) {
    // The kind decides which static_cast below is valid, so it has to match the prize's real type.
    _shownKind = KindOfPrize(prize);
    // The card belongs to the stage and is not destroyed by ClearShown, so a previous track prize
    // has to be hidden here.
    SetShown(mapPreview, false);
    const GameManager* game = _player ? &_player->Manager() : nullptr;
    // Without the catalogues the stage shows no object, but the prize's text is already set.
    if (game == nullptr || game->Services().characters == nullptr || game->Services().boards == nullptr) {
        return;
    }
    const SelectableCharactersConfig& characters = game->Characters();
    const PersistentData& data = _player->PersistentStorage();
    // After the gesture's moment (the panel has emptied) the rider plays it.
    auto play = [this](engine::Component* shown, PlayerController::Gesture gesture) {
        // The gesture runs after the fade, and the rider may be gone by then, so a Ref is kept and
        // checked instead of a plain pointer. A null rider gives an empty Ref and no gesture.
        engine::Ref<engine::Component> ref(shown);
        _afterReveal = [ref, gesture] {
            if (PlayerController* rider = ref ? RiderOf(*ref.Get()) : nullptr) {
                rider->PlayGesture(gesture);
            }
        };
    };
    switch (_shownKind) {
        case PrizeKind::Board: {
            const auto& boards = game->Boards().boards;
            // Found by address: the prize has to be the very element stored in the catalogue, and
            // an equal copy would not match. The character case below works the same way.
            const auto found =
                std::find_if(boards.begin(), boards.end(), [&](const auto& b) { return &b == &prize; });
            engine::Transform* at = spawnPoint.Get();
            if (at != nullptr && found != boards.end()) {
                engine::GameObject& stand = at->GetGameObject().CreateChild("BoardStand");
                // Standing on its tail, its top towards the camera.
                stand.GetTransform().SetLocalPosition({0.0f, 0.85f, 0.0f});
                stand.GetTransform().SetLocalRotation(
                    glm::angleAxis(glm::radians(90.0f), engine::Vec3{1, 0, 0}));
                RiderPresentation::ShowBoard(stand, found->boardName);
                Keep(stand);
            }
            break;
        }
        case PrizeKind::Character: {
            const auto& list = characters.characters;
            const auto found =
                std::find_if(list.begin(), list.end(), [&](const auto& c) { return &c == &prize; });
            if (found != list.end()) {
                // The distance from the start of the list is the catalogue index the show rider is
                // asked for. The new character appears in colour 0 with the player's selected
                // board.
                const int index = static_cast<int>(found - list.begin());
                play(ShowRiderOfLook(index, 0, data.SelectedBoardIdx()), PlayerController::Gesture::cheer);
            }
            break;
        }
        case PrizeKind::Skin: {
            int characterIdx = 0;
            int skinIdx = 0;
            const auto* skin =
                static_cast<const SelectableCharactersConfig::CharacterData::CharacterSkin*>(&prize);
            // Fills in both indices from the skin; when no character owns it, no rider is shown.
            if (characters.FindCharacterThatOwnsSkin(skin, characterIdx, skinIdx) != nullptr) {
                play(ShowRiderOfLook(characterIdx, skinIdx, data.SelectedBoardIdx()),
                     PlayerController::Gesture::slap);
            }
            break;
        }
        case PrizeKind::Track: {
            const auto& track = static_cast<const MapDataConfig&>(prize);
            if (engine::GameObject* card = mapPreview.Get()) {
                card->SetActive(true);
                // The card's parts are found by type, so the first image and the first text below
                // it are the ones that get filled.
                if (auto* image = card->GetComponentInChildren<engine::UiImage>()) {
                    ShowPicture(*image, track.mapThumbnail);
                }
                if (auto* name = card->GetComponentInChildren<engine::UiText>()) {
                    name->SetText(track.LocalizedName());
                }
            }
            break;
        }
        case PrizeKind::Congratulation: {
            const auto& message = static_cast<const CongratulatoryPrize&>(prize);
            // A congratulation unlocks nothing to display, so the player's own selected look is
            // shown.
            engine::Component* shown = ShowRiderOfLook(data.SelectedCharacterIdx(), data.SelectedColorIdx(),
                                                       data.SelectedBoardIdx());
            if (message.PrizeType() == CongratulatoryPrize::CongratulationType::noMoreLoot) {
                play(shown, PlayerController::Gesture::shrug);
            } else {
                engine::Ref<engine::Component> ref(shown);
                _afterReveal = [ref] {
                    if (PlayerController* rider = ref ? RiderOf(*ref.Get()) : nullptr) {
                        rider->FallAndTumble();
                    }
                };
            }
            break;
        }
        case PrizeKind::Other:
            break;
    }
}

// Puts an object on the player's private world layer, so that only this stage's camera among the
// prize cameras shows it, and notes it for ClearShown. Without such a layer the object stays on
// the one it has.
void PrizePodiumPlace::Keep(engine::GameObject& object) {
    if (_worldLayer >= 0) {
        object.SetLayerRecursively(_worldLayer);
    }
    _objectsToBeCleaned.emplace_back(&object);
}

void PrizePodiumPlace::ClearShown() {
    for (engine::Ref<engine::GameObject>& object : _objectsToBeCleaned) {
        // An object that has already been destroyed elsewhere is passed over.
        if (engine::GameObject* o = object.Get()) {
            engine::Destroy(*o);
        }
    }
    _objectsToBeCleaned.clear();
    // The pending gesture was meant for the rider just removed.
    _afterReveal = nullptr;
}

// ---------------------------------------------------------------- the black panel

void PrizePodiumPlace::StartFade(bool black, std::function<void()> onReady) {
    // At most one fade runs at a time. Stopping the old routine also drops its onReady, so a
    // replaced fade does not continue its chain.
    StopRoutine(_fadeRoutine);
    _fading = true;
    _fadeRoutine = StartRoutine(FadeToBlackRoutine(black, std::move(onReady)));
}

engine::Routine PrizePodiumPlace::FadeToBlackRoutine(bool black, std::function<void()> onReady) {
    engine::UiImage* panel = transitionToBlackPanel.Get();
    if (panel != nullptr) {
        // The fill changes by the frame time over the fade time. At 0.5 s the speed is 2, so a
        // frame of 0.016 s adds 0.032 and a full fade takes 32 frames. The lower bound avoids a
        // division by zero when the time is 0.
        const float speed = 1.0f / std::max(fadeToBlackTime, 1e-3f);
        if (black) {
            // A finished fade back switches the panel off, so it has to be active again before it
            // can cover the stage.
            panel->GetGameObject().SetActive(true);
        }
        for (;;) {
            const float fill = panel->FillAmount();
            // Checked before waiting, so a panel that is already at its end leaves the loop
            // without a step.
            if (black ? fill >= 1.0f : fill <= 0.0f) {
                break;
            }
            co_await engine::NextFrame{};
            // Unscaled time keeps the fade running while the game is paused or slowed.
            const float step = GetClock().UnscaledDeltaTime() * speed;
            panel->SetFillAmount(black ? std::min(1.0f, fill + step) : std::max(0.0f, fill - step));
        }
        if (!black) {
            panel->GetGameObject().SetActive(false);
        }
    }
    // This wait applies even without a panel or with nothing to fade, so onReady always comes in a
    // later frame and not inside StartFade.
    co_await engine::NextFrame{};
    // Cleared before the callback, because onReady may start the next fade, which sets it again;
    // clearing it afterwards would make that fade look finished.
    _fading = false;
    if (onReady) {
        onReady();
    }
}

}  // namespace game
