/*
 * Binds a rider's events, its player's race data and per-frame readings to the widgets of one HUD.
 * Awake finds the widgets, so it has to run before AssignPlayer, which writes names and colours
 * into them and replaces the earlier subscriptions. LateUpdate then drives Refresh: rail balance,
 * held slots, clock and lap line in every frame, gauges and placement only when _updateDelayLeft
 * runs out. Countdown and wipe are routines whose handles are kept so that a new start stops the
 * old run. Most setters compare with the last shown value first and skip the widget when nothing
 * changed.
 */
#include "game/ui/hud/PlayerHud.h"

#include <cmath>

#include "engine/assets/DataFolder.h"
#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/RaceData.h"
#include "game/rider/RiderOf.h"
#include "game/rider/RiderView.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/services/WorldLayers.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/hud/GroundBonusSpray.h"
#include "game/ui/hud/HudFormats.h"
#include "game/ui/hud/HudMessages.h"
#include "game/ui/hud/Present.h"
#include "game/ui/hud/TextFeedEntry.h"

namespace game {
namespace {

// A path the layout lacks gives an empty reference, so users of these parts check before they
// touch them.
engine::Ref<engine::GameObject> Child(engine::GameObject& root, std::string_view path) {
    return engine::Ref<engine::GameObject>(root.Find(path));
}

}  // namespace

PlayerHud::PlayerHud(HudStyle style, HudTemplates templates, std::uint64_t phaseSeed)
    : _style(std::move(style)), _templates(templates), _phaseSeed(phaseSeed) {}

namespace {

// The pop each countdown number and the start name play (the layout may bring its own).
ScaleCurveAnimation* Pop(const engine::Ref<engine::UiText>& text, float from, float time) {
    // Returns null when the text is missing, which Play accepts. An animation found on the label
    // is used with its own settings; the curve and time given here apply only to one added now.
    engine::UiText* label = text.Get();
    if (label == nullptr) {
        return nullptr;
    }
    auto* pop = label->GetComponent<ScaleCurveAnimation>();
    if (pop == nullptr) {
        pop = label->GetGameObject().AddComponent<ScaleCurveAnimation>();
        pop->playWhenEnabled = false;
        // The scale runs from the given value to 1: the countdown number starts at 1.8 times its
        // size and settles to normal in 0.35 seconds, while the start name grows from 0.4.
        pop->scaleCurve = engine::Curve::EaseInOut(0.0f, from, 1.0f, 1.0f);
        pop->time = time;
    }
    return pop;
}

void Play(ScaleCurveAnimation* animation) {
    if (animation != nullptr) {
        animation->Play();
    }
}

}  // namespace

void PlayerHud::Awake() {
    FindParts();
    _startTimerAnim = Pop(startTimer, 1.8f, 0.35f);
    _startNameAnim = Pop(startNameText, 0.4f, 0.3f);
    SetActive(finishPanel, false);
    SetActive(lapCounterPanel, false);
    SetActive(trickHint, false);
    if (engine::UiImage* cover = lapFadePanel.Get()) {
        _coverColor = cover->GetColor();
    }
    // The text's base size becomes the size of the non-numeral part, and SetPlayerRank divides by
    // the same factor to get the authored size back. With a factor of 0.5, a size of 40 is stored
    // as 20 and 20 / 0.5 gives 40 again. Scaling twice would break this.
    if (engine::UiText* rank = rankText.Get()) {
        rank->SetFontSize(rank->FontSize() * _style.rankTextNonNumeralSize);
    }
    // Each HUD refreshes in its own frames.
    engine::Random random(_phaseSeed);
    // The first delay is a random part of one interval. HUDs need different seeds for this, as
    // equal seeds give equal phases.
    _updateDelayLeft = random.Range(0.0f, 1.0f) * _style.updateRate;
}

void PlayerHud::FindParts() {
    engine::GameObject& root = GetGameObject();
    gamePanel = Child(root, "GamePanel");
    finishPanel = Child(root, "FinishPanel");
    startTimerPanel = Child(root, "StartTimerPanel");
    startNameObject = Child(root, "StartName");
    lapCounterPanel = Child(root, "LapCounterPanel");
    lapCounterText = Child(root, "LapCounterPanel/LapCounter");
    finalLapTextObject = Child(root, "LapCounterPanel/FinalLap");
    ballanceSliderParent = Child(root, "GamePanel/Balance");
    lapTimerParent = Child(root, "GamePanel/LapTimers");
    feedParent = Child(root, "GamePanel/Feed");
    objectiveParent = Child(root, "GamePanel/Objective");
    trickHint = Child(root, "TrickHint");
    trickHintText = FindPart<engine::UiText>(root, "TrickHint/Text");
    trickHintGroup = FindPart<engine::OpacityGroup>(root, "TrickHint");
    lapText = FindPart<engine::UiText>(root, "GamePanel/Lap");
    nickName = FindPart<engine::UiText>(root, "GamePanel/NickName");
    rankText = FindPart<engine::UiText>(root, "GamePanel/Rank");
    startTimer = FindPart<engine::UiText>(root, "StartTimerPanel/StartTimer");
    startNameText = FindPart<engine::UiText>(root, "StartName");
    speedText = FindPart<engine::UiText>(root, "GamePanel/Speed/Text");
    endNickName = FindPart<engine::UiText>(root, "FinishPanel/NickName");
    timeText = FindPart<engine::UiText>(root, "FinishPanel/Time");
    playerIcon = FindPart<engine::UiImage>(root, "GamePanel/Icon");
    speedGauge = FindPart<engine::UiImage>(root, "GamePanel/Speed/Gauge");
    bonusGaugeLeft = FindPart<engine::UiImage>(root, "GamePanel/Boost/Left");
    bonusGaugeRight = FindPart<engine::UiImage>(root, "GamePanel/Boost/Right");
    lapFadePanel = FindPart<engine::UiImage>(root, "LapCounterPanel/Wipe");
    gamePanelCvsGroup = FindPart<engine::OpacityGroup>(root, "GamePanel");
    boostCvsGroup = FindPart<engine::OpacityGroup>(root, "GamePanel/Boost");
    ballanceSlider = FindPart<engine::Slider>(root, "GamePanel/Balance/Slider");
    // A slot object without a TrickIconEntry gets one here, so the layout only has to provide the
    // object. If the object itself is missing, the slot stays empty and ShowHeld skips it.
    for (auto [slot, path] :
         {std::pair{&heldTrickSlot, "GamePanel/HeldTrick"}, {&heldPoseSlot, "GamePanel/HeldPose"}}) {
        if (engine::GameObject* object = root.Find(path)) {
            *slot = object->GetComponent<TrickIconEntry>();
            if (!*slot) {
                *slot = object->AddComponent<TrickIconEntry>();
            }
        }
    }
    // This appends to colorables, so a second call would list the same images twice.
    for (const char* path : {"GamePanel/NameBar", "FinishPanel/Background"}) {
        if (auto image = FindPart<engine::UiImage>(root, path)) {
            colorables.push_back(image);
        }
    }
}

void PlayerHud::SetScreenRect(const engine::ViewportRect& rect) {
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->SetCameraBound(false);
        canvas->SetViewport(rect);
    }
}

// A negative layer changes nothing, so the HUD then stays on the layers it has.
void PlayerHud::SetWorldLayers(int playerId) {
    const int layer = WorldLayers::GetWorldUILayer(playerId);
    if (layer >= 0) {
        GetGameObject().SetLayerRecursively(layer);
    }
}

// Dropping the old subscriptions first keeps a HUD that changes riders from reacting to both of
// them.
void PlayerHud::RegisterRiderCallbacks(RiderView& rider) {
    _riderSubs.clear();
    // The -1 stands where OnLapStarted would pass the time of the lap before.
    CreateLapText(-1.0f);
    _riderSubs.push_back(rider.OnTrickSuccess.Subscribe(
        [this](const TrickConfig* trick, const PoseConfig* pose, float) { OnTrickPerformed(trick, pose); }));
    // The pose is read when the spin succeeds, so the message names what the rider holds at that
    // moment, and the lookup tolerates a rider that is gone.
    _riderSubs.push_back(rider.OnSpinSuccess.Subscribe([this](float degrees, float) {
        AddFeedText(SpinMessage(degrees, _player ? _player->CurrentPose() : nullptr), 1);
    }));
    // A lap change and a delayed warp share one routine handle. Stopping the running wipe first
    // prevents two routines from working on the same cover.
    _riderSubs.push_back(rider.OnLap.Subscribe([this](int, int, float duration) {
        StopRoutine(_wipeRoutine);
        _wipeRoutine = StartRoutine(LapWipe(duration));
    }));
    _riderSubs.push_back(rider.OnWarpWithDelay.Subscribe([this](float duration) {
        StopRoutine(_wipeRoutine);
        _wipeRoutine = StartRoutine(LapWipe(duration));
    }));
    _riderSubs.push_back(rider.OnLand.Subscribe([this](bool success) { OnLand(success); }));
    // The panel is hidden by opacity, not by deactivating it, so this stays independent of the
    // active flag that DisplayEndScreen clears.
    _riderSubs.push_back(rider.OnMovementStatusChange.Subscribe(
        [this](bool enabled) { SetAlpha(gamePanelCvsGroup, enabled ? 1.0f : 0.0f); }));
    _riderSubs.push_back(rider.OnNoTrickAttempt.Subscribe([this] { OnNoTrickAttempt(); }));
    _riderSubs.push_back(rider.OnDestroyController.Subscribe([this] { _riderSubs.clear(); }));
}

// A player without a rider leaves the HUD exactly as it was, including any earlier binding.
void PlayerHud::AssignPlayer(AirPlayer& player) {
    auto* rider = RiderViewOf(player);
    if (rider == nullptr) {
        return;
    }
    AssignPlayer(HudPlayer::From(player), *rider);
}

void PlayerHud::AssignPlayer(const HudPlayer& player, RiderView& rider) {
    _player = &rider;
    RegisterRiderCallbacks(rider);
    // The subscription covers later changes; the movement state the rider has right now is applied
    // here.
    SetAlpha(gamePanelCvsGroup, rider.MovementDisabed() ? 0.0f : 1.0f);
    _target = player;
    // Markup characters in a nickname have to appear as typed and not be read as rich text tags.
    // The same escaped string goes to all three name texts.
    const std::string escaped = engine::EscapeRichText(player.nickname);
    if (auto* t = nickName.Get()) {
        t->SetText(escaped);
        t->SetColor(player.color);
    }
    const engine::DataFolder* data = engine::DataFolder::Main();
    if (auto* icon = playerIcon.Get(); icon != nullptr && data != nullptr && !player.characterIcon.empty()) {
        // If the icon cannot be loaded, the image keeps its present texture and visibility. White
        // leaves the picture's own colours untinted.
        if (auto texture = engine::SpriteCache::Shared().Load(*data, player.characterIcon)) {
            icon->SetTexture(*texture);
            icon->SetColor(engine::Color::White());
            icon->GetGameObject().SetActive(true);  // the layout hides the empty icon
        }
    }
    for (auto* text : {endNickName.Get(), startNameText.Get()}) {
        if (text != nullptr) {
            text->SetText(escaped);
        }
    }
    for (auto* text : {startNameText.Get(), startTimer.Get()}) {
        if (text != nullptr) {
            text->SetColor(player.color);
        }
    }
    for (auto& graphic : colorables) {
        if (auto* g = graphic.Get()) {
            g->SetColor(player.color);
        }
    }
    // The lap callbacks belong to the previous player's race data, so they go even when the new
    // player has none.
    _raceSubs.clear();
    if (RaceData* race = player.raceData) {
        _raceSubs.push_back(
            race->OnLapStarted.Subscribe([this](float oldLapTime) { CreateLapText(oldLapTime); }));
        _raceSubs.push_back(race->OnDataReset.Subscribe([this] { ClearOldLapTexts(); }));
    }
    _playerAssigned = true;
    SetWorldLayers(player.playerId);
    AttachGroundBonusSpeed(rider, player.playerId);
}

void PlayerHud::AttachGroundBonusSpeed(RiderView& rider, int playerId) {
    // The old sprays were attached to the rider's transform and not to the HUD, so they are
    // destroyed here before the references are overwritten; otherwise a reassignment would leave
    // them behind.
    for (auto* emitter : {leftGroundBonusSpeed.Get(), rightGroundBonusSpeed.Get()}) {
        if (emitter != nullptr) {
            engine::Destroy(&emitter->GetGameObject());
        }
    }
    const auto [left, right] =
        GroundBonusSpray::Attach(rider.GetTransform(), WorldLayers::GetWorldLayer(playerId));
    leftGroundBonusSpeed = left;
    rightGroundBonusSpeed = right;
}

void PlayerHud::PlayGroundBonusSpeed(bool playing) {
    GroundBonusSpray::SetPlaying(leftGroundBonusSpeed.Get(), playing);
    GroundBonusSpray::SetPlaying(rightGroundBonusSpeed.Get(), playing);
}

// With no player there is no name or countdown to show, so both are hidden and -1 takes the place
// of the player id for the layers.
void PlayerHud::AssignPlayer(RiderView& rider) {
    _player = &rider;
    RegisterRiderCallbacks(rider);
    _playerAssigned = true;
    SetActive(gamePanel, true);
    SetActive(startNameObject, false);
    if (auto* t = startTimer.Get()) {
        t->GetGameObject().SetActive(false);
    }
    SetWorldLayers(-1);
    AttachGroundBonusSpeed(rider, -1);
}

// The callbacks capture this HUD, while the rider and the race data may live on, so they are
// released here.
void PlayerHud::OnDestroy() {
    _riderSubs.clear();
    _raceSubs.clear();
}

// ---- placement

void PlayerHud::SetPlayerRank(int rank) {
    // The text is rebuilt only for a new rank. _rank starts at 0, so a first call with 0 leaves
    // the layout's text in place.
    if (rank == _rank) {
        return;
    }
    _rank = rank;
    if (engine::UiText* text = rankText.Get()) {
        text->SetText(FormatPlacement(rank, text->FontSize() / _style.rankTextNonNumeralSize));
    }
}

void PlayerHud::RefreshPlacement() {
    if (!_placement) {
        return;
    }
    const GameManager* game = GameManager::Of(*this);
    // Outside the GAME state the last rank stays on screen, for example after the race has ended.
    // Without a GameManager the placement is still refreshed.
    if (game != nullptr && game->GameState() != GameStates::GAME) {
        return;
    }
    SetPlayerRank(_placement(_player.Get()));
}

// ---- refresh

void PlayerHud::LateUpdate(float dt) {
    Refresh(dt);
}

void PlayerHud::Refresh(float dt) {
    RiderView* rider = _player.Get();
    if (rider == nullptr) {
        return;
    }
    // The balance bar needs both conditions: a rider in the air or off the rail has it hidden in
    // the same frame.
    if (rider->IsRailing() && rider->IsGrounded()) {
        SetActive(ballanceSliderParent, true);
        const float balance = rider->GetRailBallance();
        if (balance != _ballance) {
            if (auto* slider = ballanceSlider.Get()) {
                slider->SetValue(balance);
            }
            _ballance = balance;
        }
    } else {
        SetActive(ballanceSliderParent, false);
    }
    RefreshHeldSlots(*rider);
    // The clock and the lap line every frame: all views show the same time together.
    RefreshLapTimer();
    RefreshLapLine();
    _updateDelayLeft -= dt;
    if (_updateDelayLeft > 0.0f) {
        return;
    }
    // Adding the interval, instead of setting it, carries the overshoot into the next wait and
    // keeps the average rate. With an interval of 0.2 and a delay of -0.03, the next wait is 0.17.
    // After a very long frame the delay can still be negative, and the next frame then refreshes
    // again.
    _updateDelayLeft += _style.updateRate;

    const float gauge = rider->GetCurrentBoostedHorizontalSpeedValue();
    if (auto* image = speedGauge.Get(); image != nullptr && gauge != image->FillAmount()) {
        image->SetFillAmount(gauge);
        if (auto* text = speedText.Get()) {
            // The factor 3.6 turns metres per second into km/h, and the fraction is cut off: 12.7
            // m/s is 45.72 and shows as 45.
            const long kmh = static_cast<long>(std::floor(rider->GetAbsoluteHorizontalSpeedValue() * 3.6f));
            text->SetText(std::to_string(kmh));
            text->SetColor(_style.SpeedColor(gauge));
        }
    }
    const float charge = rider->GetCompoundBonusSpeedChargeValue();
    if (charge > 0.0f) {
        const float fill = _style.bonusFillCurve.Evaluate(charge);
        if (fill != _bonusFill) {
            for (auto* image : {bonusGaugeLeft.Get(), bonusGaugeRight.Get()}) {
                if (image != nullptr) {
                    image->SetFillAmount(fill);
                }
            }
            SetAlpha(boostCvsGroup, 1.0f);
            _bonusFill = fill;
        }
        // The spray runs only with charge left and the board on the ground, not on a rail. This
        // branch returns early so that the call below does not switch the spray off again, and
        // therefore has to refresh the placement itself.
        if (rider->IsGrounded() && !rider->IsRailing()) {
            PlayGroundBonusSpeed(true);  // bonus speed carries the rider along the snow
            RefreshPlacement();
            return;
        }
    } else if (boostCvsGroup && boostCvsGroup->Alpha() != 0.0f) {
        boostCvsGroup->SetAlpha(0.0f);
    }
    // Reached in the air, on a rail or without charge, where the spray has to stop.
    PlayGroundBonusSpeed(false);
    RefreshPlacement();
}

namespace {

// One held item's slot: set up when the item changes, its gauge written when it moved.
template <class Config>
void ShowHeld(TrickIconEntry* slot, const Config* held, const Config*& shown, float fill) {
    if (slot != nullptr) {
        // Items are compared by address, so setup happens once per change and not in every frame.
        // Setup comes before the gauge is written, so a new item gets its own fill in the same
        // call.
        if (held != shown) {
            slot->GetGameObject().SetActive(held != nullptr);
            if (held != nullptr) {
                slot->Setup(*held);
            }
        }
        if (held != nullptr && fill != slot->Fill()) {
            slot->SetFill(fill);
        }
    }
    // This writes through to the caller's _shownTrick or _shownPose, which is what the next frame
    // compares with.
    shown = held;
}

}  // namespace

// Completeness and remaining time are asked for only while something is held; an empty slot passes
// 0, which ShowHeld ignores.
void PlayerHud::RefreshHeldSlots(const RiderView& rider) {
    const TrickConfig* trick = rider.CurrentTrick();
    ShowHeld(heldTrickSlot.Get(), trick, _shownTrick,
             trick != nullptr ? rider.GetCurrentTrickCompletenessRatio() : 0.0f);
    const PoseConfig* pose = rider.CurrentPose();
    ShowHeld(heldPoseSlot.Get(), pose, _shownPose, pose != nullptr ? rider.GetRemainingPoseValue() : 0.0f);
}

// ---- countdown, wipe, finish

void PlayerHud::StartStartTimer(int seconds) {
    // A countdown still running is stopped, or two routines would write to the same number.
    StopRoutine(_startRoutine);
    _startRoutine = StartRoutine(StartTimerRoutine(seconds));
}

// The name takes the first second, so the numbers begin at seconds - 1. With 3, the name appears
// at 0 s, "2" at 1 s, "1" at 2 s, the start text at 3 s, and the panel closes at 4 s. With 1 or
// less the loop is skipped and the start text comes after one second.
engine::Routine PlayerHud::StartTimerRoutine(int seconds) {
    SetActive(startTimerPanel, false);
    SetActive(startNameObject, true);
    Play(_startNameAnim);
    co_await engine::WaitForSeconds(1.0);
    SetActive(startTimerPanel, true);
    for (int n = seconds - 1; n > 0; --n) {
        if (auto* t = startTimer.Get()) {
            t->SetText(std::to_string(n));
        }
        Play(_startTimerAnim);
        co_await engine::WaitForSeconds(1.0);
    }
    if (auto* t = startTimer.Get()) {
        t->SetText(LocalizedText::LocalizeString(c_start_locID, "GO"));
    }
    Play(_startTimerAnim);
    // The name stays up beside the numbers and leaves only when the start text appears.
    SetActive(startNameObject, false);
    co_await engine::WaitForSeconds(1.0);
    SetActive(startTimerPanel, false);
}

// The rank argument is not used. The time is written only for a player with race data, which must
// still be alive here because _target keeps just a pointer to it; a bare rider's panel keeps the
// text it has.
void PlayerHud::DisplayEndScreen(int /*rank*/) {
    SetActive(gamePanel, false);
    SetActive(finishPanel, true);
    if (auto* t = timeText.Get(); t != nullptr && _target && _target->raceData != nullptr) {
        t->SetText(FormatBoardTime(_target->raceData->GetTotalRaceTime(false)));
    }
}

}  // namespace game
