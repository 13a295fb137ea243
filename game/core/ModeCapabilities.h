#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/content/CampaignConfig.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/content/Unlockable.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class AirPlayer;
class GhostController;

// Optional abilities of a mode; callers (the screens, the HUD, the plates, the run
// report, the ghosts, the prize ceremony) test for them with dynamic_cast at run time
// and never for a mode's own type. Riders are named by their component (the rider
// layer sits above the mode framework).

class IModeWithMapSelection {
  public:
    virtual ~IModeWithMapSelection() = default;
    // The new map index; -1 when a change is not allowed now.
    virtual int RequestMapChange(AirPlayer& player, int direction) = 0;
    virtual int CurrentlySelectedMapIdx() const = 0;
    virtual void SetCurrentlySelectedMapIdx(int index) = 0;
    virtual bool ConfirmMapSelection(AirPlayer& player) = 0;
    virtual const SelectableMapsConfig& MapsConfig() const = 0;

    // The track, its index, the direction of the change.
    engine::Event<const MapDataConfig&, int, int> OnMapSelectionChanged;
    // Answers true while the setup screen's track scroller moves (changes wait); the
    // screen sets it.
    std::function<bool()> mapScrollBusy;
};

class IModeWithLaps {
  public:
    virtual ~IModeWithLaps() = default;
    virtual int GetMaxLapCount() const = 0;
};

class IModeWithRanking {
  public:
    virtual ~IModeWithRanking() = default;
    // The live placement of a rider (player or ghost), its progress 0..1 down the
    // track and its race time.
    virtual int GetPlayerPlacement(const engine::Component* rider) const = 0;
    virtual float GetPlayerProgress(const engine::Component* rider) const = 0;
    virtual float GetPlayerTime(const engine::Component* rider) const = 0;
    // Whether the mode follows the riders' positions down the track (placements and
    // progress mean something).
    virtual bool RequiresMapPositionTracking() const = 0;
};

class IModeWithGhosts {
  public:
    virtual ~IModeWithGhosts() = default;
    // The ghost riders of the race that still exist.
    virtual std::vector<GhostController*> Ghosts() const = 0;
    // A ghost left a lift seat (isContinuing: its recorded rider began a new lap) or
    // its recording played to the end.
    virtual void OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) = 0;

    // A ghost finished or was stopped: the ghost, its placement, its recorded duration.
    engine::Event<GhostController&, int, float> OnGhostPlaybackEnd;
};

class IModeWithCampaigns {
  public:
    virtual ~IModeWithCampaigns() = default;
    // The new cup index; -1 when a change is not allowed now.
    virtual int RequestCampaignChange(AirPlayer& player, int direction) = 0;
    virtual int CurrentlySelectedCampaignIdx() const = 0;
    virtual void SetCurrentlySelectedCampaignIdx(int index) = 0;
    // The stage being raced (1 for the first).
    virtual int CurrentCampaignStage() const = 0;
    virtual void SetCurrentCampaignStage(int stage) = 0;
    virtual bool ConfirmCampaignSelection(AirPlayer& player) = 0;
    virtual std::vector<const CampaignConfig*> AvailableCampaigns() const = 0;
    // The planned stages are raced and one participant leads alone.
    virtual bool CampaignHasEnded() const = 0;
    // The stages completed so far.
    virtual int CampaignStageNumber() const = 0;

    // The cup, its index, the direction of the change.
    engine::Event<const CampaignConfig&, int, int> OnCampaignSelectionChanged;
    // Answers true while the setup screen's cup scroller moves (changes wait); the
    // screen sets it.
    std::function<bool()> cupScrollBusy;
};

class IModeWithLateJoin {
  public:
    virtual ~IModeWithLateJoin() = default;
    // The manager offers a reconnecting player; true when it rejoined the race.
    virtual bool AttemptLateJoin(AirPlayer& player) = 0;
};

class IModeWithPrizes {
  public:
    virtual ~IModeWithPrizes() = default;
    virtual bool HasPrizesPending(const AirPlayer& player) const = 0;
    // What the player won; exhaustPrizesToo: they are handed over (the list empties).
    virtual std::vector<const IUnlockable*> GetPrizes(const AirPlayer& player, bool exhaustPrizesToo) = 0;

    // Set by the prize ceremony: a player's continue press while it runs; answers
    // whether the press was used.
    std::function<bool(AirPlayer&)> OnPrizeScreenPlayerContinueCommand;
};

class IModeWithCutscenes {
  public:
    virtual ~IModeWithCutscenes() = default;
    virtual bool CutsceneIsRunning() const = 0;
    virtual bool SkipCurrentCutscene() = 0;
    // Number of playing players holding the skip control.
    virtual int SkipCommandsActive() const = 0;
    virtual void SetSkipCommandsActive(int count) = 0;
    virtual float SkipCommandDuration() const = 0;
    virtual float SkipCommandProgressRatio() const = 0;

    // The object whose camera shows the cutscene; none when it is over.
    engine::Event<engine::GameObject*> OnCutsceneCameraChange;
    // The cutscene ended by itself.
    engine::Event<> OnCutsceneEnded;
    // The players skipped it, after watching this many seconds.
    engine::Event<float> OnCutsceneSkipped;
};

}  // namespace game
