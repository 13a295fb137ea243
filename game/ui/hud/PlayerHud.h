#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/CameraView.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/rider/RiderView.h"
#include "game/ui/hud/HudPlayer.h"
#include "game/ui/hud/HudStyle.h"
#include "game/ui/hud/TextFeedEntry.h"
#include "game/ui/hud/TrickIconEntry.h"

namespace engine {
class Template;
}  // namespace engine

namespace game {

class AirPlayer;
class ScaleCurveAnimation;
struct FeedUpdate;
struct PoseConfig;
struct TrickConfig;

// The templates a HUD copies while racing (one per lap timer, one per message).
struct HudTemplates {
    const engine::Template* lapTimer = nullptr;
    const engine::Template* feedEntry = nullptr;
    const engine::Template* objectiveEntry = nullptr;
};

// One riding player's HUD, drawn into that player's split-screen part: name,
// placement, lap timers and the lap line ("Lap 2/3"), speed and charge gauges,
// rail balance, start countdown, the cover over a lap change or a reset, finish
// panel, the objective line and the feed of short messages. It listens to its
// rider's events and its player's race data and refreshes the gauges about five
// times a second, phase-shifted so that several HUDs do not refresh together; the
// race clock and the lap line follow every frame, so every view shows the same
// time in the same frame.
//
// Its layout is a template (data/UI/Hud/PlayerHud.json); the HUD finds its parts
// there by name when it wakes (see docs/hud.md for the names).
class PlayerHud : public engine::Component {
  public:
    static constexpr const char* c_start_locID = "game_go";

    explicit PlayerHud(HudStyle style = {}, HudTemplates templates = {}, std::uint64_t phaseSeed = 0);

    // --- parts found in the layout (null when the layout lacks them)
    engine::Ref<engine::GameObject> gamePanel, finishPanel, startTimerPanel, lapCounterPanel, lapCounterText,
        finalLapTextObject, ballanceSliderParent, startNameObject, trickHint;
    engine::Ref<engine::UiText> nickName, rankText, startTimer, startNameText, speedText, endNickName,
        timeText, lapText, trickHintText;
    engine::Ref<engine::UiImage> playerIcon, speedGauge, bonusGaugeLeft, bonusGaugeRight, lapFadePanel;
    engine::Ref<engine::OpacityGroup> gamePanelCvsGroup, boostCvsGroup, trickHintGroup;
    engine::Ref<engine::Slider> ballanceSlider;
    engine::Ref<engine::GameObject> lapTimerParent, feedParent, objectiveParent;
    std::vector<engine::Ref<engine::UiImage>> colorables;     // tinted with the player colour
    engine::Ref<TrickIconEntry> heldTrickSlot, heldPoseSlot;  // the held trick and pose
    // The ground bonus-speed sprays at the rider's board (GroundBonusSpray), made when a rider is assigned.
    engine::Ref<engine::ParticleEmitter> leftGroundBonusSpeed, rightGroundBonusSpeed;

    // Binds the HUD to a player and its rider.
    void AssignPlayer(AirPlayer& player);
    void AssignPlayer(const HudPlayer& player, RiderView& rider);
    // A bare rider without a player (no names, no race data).
    void AssignPlayer(RiderView& rider);
    // Placement of the bound rider; without one the rank text stays as it is.
    void SetPlacementSource(PlacementSource source) { _placement = std::move(source); }
    // The race's lap count; without one (or with 0) the lap line stays hidden.
    void SetLapCountSource(LapCountSource source) { _lapCount = std::move(source); }
    // The part of the screen the HUD draws into (the player's split-screen rectangle).
    void SetScreenRect(const engine::ViewportRect& rect);
    // Only that player's cameras draw the HUD (its private interface layer).
    void SetWorldLayers(int playerId);

    void StartStartTimer(int seconds);
    void DisplayEndScreen(int rank);
    void AddFeedText(const std::string& text, int importance);
    void ClearFeedTexts();
    // The objective line: what the player should do now (a checkpoint's message, a
    // lesson's task). It stays until replaced or cleared; an empty text clears it.
    void SetObjectiveText(const std::string& text);
    void ClearObjectiveTest();
    void SetPlayerRank(int rank);
    // A checkpoint pass of the rider: the objective line takes the checkpoint's
    // message, the feed is cleared and shows the split against the last pass (the
    // HUD stores the pass time in the player's race data).
    void CheckpointPassed(int checkpointOrder, const std::string& textMessage);

    RiderView* Rider() const { return _player.Get(); }
    const std::optional<HudPlayer>& TargetAirPlayer() const { return _target; }
    int ShownRank() const { return _rank; }
    TextFeedEntry* RootFeedEntry() const;
    TextFeedEntry* RootObjectiveEntry() const;
    // The lap line's text as shown ("Lap 2/3"); empty while hidden.
    std::string LapLine() const;
    // Whether the hint that tricks come from trick boxes is up.
    bool TrickHintShown() const;
    // How much the cover over a lap change or a reset hides the view (0 clear, 1 covered).
    float CoverAmount() const { return _cover; }
    // The lap timers, oldest first (destroyed ones skipped).
    std::vector<engine::UiText*> LapTexts() const;

    void Awake() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    void FindParts();
    void RegisterRiderCallbacks(RiderView& rider);
    void Refresh(float dt);
    void RefreshPlacement();
    void AttachGroundBonusSpeed(RiderView& rider, int playerId);
    void PlayGroundBonusSpeed(bool playing);
    void RefreshHeldSlots(const RiderView& rider);
    void ApplyFeed(const FeedUpdate& update);
    void RefreshLapTimer();
    void RefreshLapLine();
    void CreateLapText(float oldLapTime);
    void ClearOldLapTexts();
    void SetCover(float amount);
    void OnNoTrickAttempt();
    engine::Routine TrickHintRoutine();
    TextFeedEntry* MakeEntry(const engine::Template* entryTemplate, engine::GameObject* parent);
    engine::Routine StartTimerRoutine(int seconds);
    engine::Routine LapWipe(float duration);

    void OnTrickPerformed(const TrickConfig* trick, const PoseConfig* pose);
    void OnLand(bool success);

    HudStyle _style;
    HudTemplates _templates;
    std::uint64_t _phaseSeed;
    engine::Ref<RiderView> _player;
    std::optional<HudPlayer> _target;
    PlacementSource _placement;
    LapCountSource _lapCount;
    bool _playerAssigned = false;
    int _rank = 0;
    engine::Ref<TextFeedEntry> _rootFeedEntry, _rootObjectiveFeedEntry;
    engine::Ref<engine::UiText> _curLapText;
    std::vector<engine::Ref<engine::UiText>> _lapTexts;
    float _raceTime = -1.0f;
    float _bonusFill = -1.0f;
    float _ballance = 0.0f;
    float _updateDelayLeft = 0.0f;
    int _shownLap = -1, _shownLapCount = -1;
    float _cover = 0.0f;
    engine::Color _coverColor{0.05f, 0.1f, 0.18f, 0.9f};  // the cover's authored colour
    bool _trickHintGiven = false;  // the first trick press without a trick explains the boxes
    const TrickConfig* _shownTrick = nullptr;
    const PoseConfig* _shownPose = nullptr;
    engine::RoutineHandle _startRoutine, _wipeRoutine, _trickHintRoutine;
    ScaleCurveAnimation* _startTimerAnim = nullptr;  // components of the HUD's own tree
    ScaleCurveAnimation* _startNameAnim = nullptr;
    std::vector<engine::Subscription> _riderSubs, _raceSubs;
};

}  // namespace game
