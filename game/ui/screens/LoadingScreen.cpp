/*
 * Runs the loading page from Open to Close along two tracks. A routine shows the map card and then
 * cycles the tips, while Update polls the game each frame for the progress bar and the prompt.
 * Both depend on _open, and both ask ModeAcceptsCommands, which ends the card early and swaps the
 * bar for the prompt.
 */
#include "game/ui/screens/LoadingScreen.h"

#include "engine/core/Clock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/services/LocalizedText.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void LoadingScreen::Awake() {
    const engine::GameObject& root = GetGameObject();
    _thumbnail = FindPart<engine::UiImage>(root, "Thumbnail");
    // Read before a picture is put in, so the placeholder can get this colour back on a track
    // without a picture.
    if (_thumbnail != nullptr) {
        _thumbnailColor = _thumbnail->GetColor();
    }
    _loadingMapName = FindPart<engine::UiText>(root, "MapName");
    _mapLoadBar = FindObject(root, "Bar");
    _loadingFill = FindPart<engine::UiImage>(root, "Bar/Fill");
    _mapLoadPrompt = FindObject(root, "Prompt");
    _tipDurationFill = FindPart<engine::UiImage>(root, "TipDuration");
    _tipsParentPanel = FindObject(root, "Tips");
}

// Without a mode the answer is no, so the card then stays for its whole wait time.
bool LoadingScreen::ModeAcceptsCommands() const {
    const GameMode* mode = GameManager::ModeOf(*this);
    return mode != nullptr && mode->CanUseCommands();
}

float LoadingScreen::LoadingFill() const {
    return _loadingFill != nullptr ? _loadingFill->FillAmount() : 0.0f;
}

void LoadingScreen::Open() {
    // Set before the routine starts, because its tip loop runs only while this is true.
    _open = true;
    SetPartFill(_loadingFill, 0.0f);
    StopRoutine(_loadTipRoutine);
    _loadTipRoutine = StartRoutine(TipRoutine());
}

void LoadingScreen::Close() {
    _open = false;
    StopRoutine(_loadTipRoutine);
}

void LoadingScreen::Update(float) {
    if (!_open) {
        return;
    }
    if (const GameManager* game = GameManager::Of(*this)) {
        SetPartFill(_loadingFill, game->LoadingTrackProgress());
    }
    // Without a mode the bar and prompt stay as TipRoutine set them: bar on, prompt off.
    if (GameManager::ModeOf(*this) != nullptr) {
        const bool commands = ModeAcceptsCommands();
        SetPartActive(_mapLoadPrompt, commands);
        SetPartActive(_mapLoadBar, !commands);
        if (_tipDurationFill != nullptr) {
            _tipDurationFill->SetEnabled(commands);
        }
    }
}

void LoadingScreen::ShowOnlyTip(int index) {
    for (int i = 0; i < static_cast<int>(loadingScreenTips.size()); ++i) {
        if (_tipsParentPanel != nullptr) {
            SetPartActive(
                FindObject(*_tipsParentPanel, loadingScreenTips[static_cast<size_t>(i)].panelObject),
                i == index);
        }
    }
}

engine::Routine LoadingScreen::TipRoutine() {
    const GameMode* mode = GameManager::ModeOf(*this);
    const MapDataConfig* map = mode != nullptr ? mode->GetCurrentMapData() : nullptr;
    if (map != nullptr) {
        SetPartText(_loadingMapName, map->LocalizedName());
    }
    ShowPictureOrPlaceholder(_thumbnail, map != nullptr ? map->mapThumbnail : std::string(), _thumbnailColor);
    SetPartActive(_mapLoadPrompt, false);
    SetPartActive(_mapLoadBar, true);
    SetPartActive(_tipsParentPanel, false);
    SetPartActive(_thumbnail != nullptr ? &_thumbnail->GetGameObject() : nullptr, true);
    // No tip has the index -1, so this hides every panel.
    ShowOnlyTip(-1);
    float remaining = mapWaitTime;
    // The fill shows the share of time left: with a wait of 3 seconds it stands at 0.5 after 1.5.
    while (remaining > 0.0f && !ModeAcceptsCommands()) {
        co_await engine::NextFrame{};
        remaining -= GetClock().UnscaledDeltaTime();
        SetPartFill(_tipDurationFill, mapWaitTime > 0.0f ? remaining / mapWaitTime : 0.0f);
    }
    remaining = 0.0f;
    // The card stays up when there are no tips; going on would take the index modulo zero below.
    if (loadingScreenTips.empty()) {
        co_return;
    }
    float tipTime = 1.0f;
    while (_open) {
        if (remaining <= 0.0f) {
            // The index starts at -1, so the first tip is 0; with three tips, 2 is followed by 0.
            // As it is a member, the next Open goes on from the tip after the last one shown.
            _loadingScreenTipIdx = (_loadingScreenTipIdx + 1) % static_cast<int>(loadingScreenTips.size());
            const LoadingScreenTip& tip = loadingScreenTips[static_cast<size_t>(_loadingScreenTipIdx)];
            // A tip without a positive time gets one second, which also keeps the division for the
            // fill away from zero.
            tipTime = tip.waitTime > 0.0f ? tip.waitTime : 1.0f;
            remaining = tipTime;
            SetPartActive(_thumbnail != nullptr ? &_thumbnail->GetGameObject() : nullptr, false);
            ShowOnlyTip(_loadingScreenTipIdx);
            SetPartActive(_tipsParentPanel, true);
            SetPartText(_loadingMapName, LocalizedText::LocalizeString(tip.nameOverride, tip.nameOverride));
        }
        remaining -= GetClock().UnscaledDeltaTime();
        SetPartFill(_tipDurationFill, remaining / tipTime);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
