// The HUD's messages: the feed of short lines above the rider, the objective line
// and the hint that explains where tricks come from.
#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiText.h"
#include "game/core/RaceData.h"
#include "game/ui/hud/HudMessages.h"
#include "game/ui/hud/PlayerHud.h"
#include "game/ui/hud/Present.h"
#include "game/ui/hud/TextFeedEntry.h"

namespace game {

// ---- feed

TextFeedEntry* PlayerHud::MakeEntry(const engine::Template* entryTemplate, engine::GameObject* parent) {
    // Both a missing template and a missing parent give null, so a layout without a feed or an
    // objective line shows nothing; callers must test the result.
    if (entryTemplate == nullptr || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject& copy = entryTemplate->Instantiate(parent->GetTransform());
    copy.SetActive(true);
    auto* entry = copy.GetComponent<TextFeedEntry>();
    if (entry == nullptr) {
        entry = copy.AddComponent<TextFeedEntry>();
    }
    // References already set on the copy are kept and only empty ones are looked up: the text
    // anywhere below the copy, the fade group on the copy itself.
    if (!entry->text) {
        entry->text = copy.GetComponentInChildren<engine::UiText>(true);
    }
    if (!entry->fadeGroup) {
        entry->fadeGroup = copy.GetComponent<engine::OpacityGroup>();
    }
    // The look rows have to be in place before the caller runs Setup, which picks one of them by
    // importance.
    entry->importanceSetups.assign(_style.importanceSetups.begin(), _style.importanceSetups.end());
    return entry;
}

void PlayerHud::AddFeedText(const std::string& text, int importance) {
    TextFeedEntry* entry = MakeEntry(_templates.feedEntry, feedParent.Get());
    if (entry == nullptr) {
        return;
    }
    // feedParent can be dereferenced here because MakeEntry returns null without it.
    entry->Setup(text, &feedParent->GetTransform(), importance);
    // The older entry is told about the newer one, then the newer one becomes the root. After
    // lines A, B and C the root is C, B hovers above C and A above B. Reassigning the root before
    // Append would chain the entry to itself.
    if (Present(_rootFeedEntry)) {
        _rootFeedEntry->Append(entry);
    }
    _rootFeedEntry = entry;
}

void PlayerHud::ClearFeedTexts() {
    if (Present(_rootFeedEntry)) {
        // The root is the newest entry, so starting there reaches the whole chain of older ones.
        _rootFeedEntry->PropagateDeactivate();
    }
}

void PlayerHud::ClearObjectiveTest() {
    if (Present(_rootObjectiveFeedEntry)) {
        _rootObjectiveFeedEntry->PropagateDeactivate();
    }
}

void PlayerHud::SetObjectiveText(const std::string& text) {
    // The old objective goes before the empty check, so setting an empty text is the way to remove
    // the line without a replacement.
    ClearObjectiveTest();
    if (text.empty()) {
        return;
    }
    TextFeedEntry* entry = MakeEntry(_templates.objectiveEntry, objectiveParent.Get());
    if (entry == nullptr) {
        return;
    }
    // An objective stays until the next one replaces or clears it, unlike a feed line, which ends
    // after its life time. Set before Setup so that the entry is already marked when it is set up.
    entry->autoSelfDestruct = false;
    entry->Setup(text, nullptr, 0);
    if (Present(_rootObjectiveFeedEntry)) {
        _rootObjectiveFeedEntry->Append(entry);
    }
    _rootObjectiveFeedEntry = entry;
}

TextFeedEntry* PlayerHud::RootFeedEntry() const {
    return Present(_rootFeedEntry) ? _rootFeedEntry.Get() : nullptr;
}
TextFeedEntry* PlayerHud::RootObjectiveEntry() const {
    return Present(_rootObjectiveFeedEntry) ? _rootObjectiveFeedEntry.Get() : nullptr;
}

void PlayerHud::ApplyFeed(const FeedUpdate& update) {
    // Clearing has to come before the loop, or it would take the new lines down too. Lines are
    // added in order, so the last one ends up as the root, nearest the rider.
    if (update.clearFirst) {
        ClearFeedTexts();
    }
    for (const FeedLine& line : update.lines) {
        AddFeedText(line.text, line.importance);
    }
}

void PlayerHud::OnTrickPerformed(const TrickConfig* trick, const PoseConfig* pose) {
    AddFeedText(TrickMessage(trick, pose, _player ? _player->CurrentPose() : nullptr), 0);
}

void PlayerHud::OnLand(bool success) {
    RiderView* rider = _player.Get();
    if (rider == nullptr) {
        return;
    }
    // The rider's state is copied at the moment of landing, so LandingMessages works on plain
    // values and needs no rider.
    LandingState landing;
    landing.success = success;
    landing.railing = rider->IsRailing();
    landing.totalCharge = rider->GetTotalBonusSpeedChargeValue();
    landing.reason = rider->LastLandingFailReason();
    landing.spinStarted = rider->SpinStarted();
    landing.trickStarted = rider->TrickStarted();
    ApplyFeed(LandingMessages(landing));
}

void PlayerHud::CheckpointPassed(int checkpointOrder, const std::string& textMessage) {
    SetObjectiveText(textMessage);
    ClearFeedTexts();
    // A previous time of -1 is what the message gets when there is no race data.
    float previous = -1.0f;
    float now = 0.0f;
    if (_target && _target->raceData != nullptr) {
        RaceData& race = *_target->raceData;
        // The stored time must be read before it is overwritten. With 31.2 stored and the lap now
        // at 30.5, the message gets both numbers and 30.5 is kept for the next passing.
        previous = race.GetCheckpointTime(checkpointOrder);
        now = race.GetCurrentLapTime();
        race.SetCheckpointTime(checkpointOrder, now);
    }
    AddFeedText(CheckpointMessage(previous, now), 1);
}

// ---- where tricks come from

// The first trick press without a trick (per race) says where tricks come from,
// in the hint panel just above the rider, for a few seconds; every later one
// gets the feed's short reminder.
void PlayerHud::OnNoTrickAttempt() {
    // Without a hint panel the flag stays unset and each attempt falls through to the feed's
    // reminder.
    if (_trickHintGiven || !trickHint) {
        ApplyFeed(NoTrickMessages());
        return;
    }
    _trickHintGiven = true;
    ClearFeedTexts();
    // A hint routine still running would write the same panel's opacity and later hide it under
    // the new one.
    StopRoutine(_trickHintRoutine);
    _trickHintRoutine = StartRoutine(TrickHintRoutine());
}

bool PlayerHud::TrickHintShown() const {
    return trickHint && trickHint->ActiveInHierarchy();
}

engine::Routine PlayerHud::TrickHintRoutine() {
    if (engine::UiText* text = trickHintText.Get()) {
        text->SetText(TrickBoxHint());
    }
    SetActive(trickHint, true);
    constexpr float c_fade = 0.3f, c_shown = 4.0f;
    // Opacity is the smaller of a rising and a falling ramp over 4.3 seconds: at t = 0.15 the rise
    // gives 0.5, at t = 2 both are capped at 1, and at t = 4.15 the fall gives 0.5. The first pass
    // writes 0 before any frame is awaited, so the panel doesn't flash at its old opacity.
    for (float t = 0.0f; t < c_shown + c_fade; t += GetClock().DeltaTime()) {
        const float in = std::min(t / c_fade, 1.0f);
        const float out = std::min((c_shown + c_fade - t) / c_fade, 1.0f);
        SetAlpha(trickHintGroup, std::clamp(std::min(in, out), 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    SetActive(trickHint, false);
}

}  // namespace game
